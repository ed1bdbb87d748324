#!/usr/bin/python3
"""Instructions per loop iteration and per function call, counted by valgrind's callgrind on
reduced sizes of the language benchmarks. Each workload runs at two sizes and the difference is
divided by the difference in work, so the start of the process drops out. Unlike wall time, the
counts do not move with the machine's load."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

# name, program with {n}, two sizes, the units of work at a size (iterations or calls)
WORKLOADS = [
    ("loop", "S=0; I=0;\nWHILE(I<{n}); S=S+I/2; I=I+1; NEXT;\nPRINTF(S);\n",
     (2000, 4000), lambda n: n, "iteration"),
    ("arrays", "ARRAY M; I=0;\nWHILE(I<{n}); M[I]=I*0.5; I=I+1; NEXT;\nS=0; I=0;\n"
     "WHILE(I<{n}); S=S+M[I]; I=I+1; NEXT;\nPRINTF(S);\n",
     (1000, 2000), lambda n: n, "element"),
    ("strings", "S=''; I=0;\nWHILE(I<{n}); S=S+STR(I)+';'; I=I+1; NEXT;\nPRINTF(SIZE(S));\n",
     (1000, 2000), lambda n: n, "append"),
    ("fib", "FUNCTION FIB(N); IF(N<2); RETURN N; END_IF; RETURN FIB(N-1)+FIB(N-2); END;\n"
     "PRINTF(FIB({n}));\n",
     (12, 15), lambda n: 2 * fibonacci(n + 1) - 1, "call"),
]


def fibonacci(n):
    a, b = 0, 1
    for _ in range(n):
        a, b = b, a + b
    return a


SHAFT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "examples",
                     "shaft", "shaft.qmp")


def counted(runner, path):
    proc = subprocess.run(
        ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", runner, path],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=False)
    found = re.search(r"Collected\s*:\s*(\d+)", proc.stderr.decode(errors="replace"))
    if proc.returncode != 0 or not found:
        sys.exit("callgrind failed on %s:\n%s" % (path, proc.stderr.decode(errors="replace")))
    return int(found.group(1))


def instructions(runner, program):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "w.qmu")
        with open(path, "w") as f:
            f.write(program)
        return counted(runner, path)


def main():
    runner = sys.argv[1]
    if not shutil.which("valgrind"):
        print("callgrind: valgrind is not installed; no instruction counts")
        return 0
    print("%-8s %14s" % ("workload", "instructions"))
    for name, program, (small, large), work, unit in WORKLOADS:
        a = instructions(runner, program.format(n=small))
        b = instructions(runner, program.format(n=large))
        per = (b - a) / float(work(large) - work(small))
        print("%-8s %14.0f per %s" % (name, per, unit))
    print("%-8s %14.0f in the whole headless run" % ("shaft", counted(runner, SHAFT)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
