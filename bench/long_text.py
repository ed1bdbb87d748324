#!/usr/bin/env python3
"""Times quillmark-run on programs with very long lines and deep nesting at growing sizes, to show
that loading and evaluation grow linearly with the text: wall time, processor time (user and
system, which a busy machine disturbs less) and peak memory per size.

usage: long_text.py RUNNER [SCALE ...]   (scales default to 1 10 100)
QM_BENCH_LIMIT=SECONDS ends a run that takes longer (default 120); QM_BENCH_MEMORY=SIZE is passed
as --memory-limit (the runs of 100 times the size need more than the default 1G, and some more
than a machine has: they end with the memory message, exit status 1)."""
import os
import sys
import tempfile
import time


def statements(n):  # a 3 MB line of x=1; at scale 1
    return "x=1;" * (750000 * n) + "\nprintf(x);\n"


def semicolons(n):  # a 300 KB string full of ";"
    return "s='" + ";" * (300000 * n) + "';\nprintf(size(s));\n"


def slashes(n):  # a 300 KB string full of "//"
    return "s='" + "//" * (150000 * n) + "';\nprintf(size(s));\n"


def spaced_sum(n):  # a 1.8 MB sum with spaced operators
    return "x=1" + " + 1" * (450000 * n) + ";\nprintf(x);\n"


def parentheses(n):  # 20,000 nested parentheses
    k = 20000 * n
    return "x=" + "(" * k + "1" + ")" * k + ";\nprintf(x);\n"


CASES = [("statements", statements), ("semicolons", semicolons), ("slashes", slashes),
         ("spaced sum", spaced_sum), ("parentheses", parentheses)]


def run(runner, path, limit, memory):
    start = time.perf_counter()
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.dup2(devnull, 2)
        extra = ["--memory-limit", memory] if memory else []
        os.execv(runner, [runner, "--timeout", str(limit)] + extra + [path])
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    return elapsed, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0, code


def main():
    runner = os.path.abspath(sys.argv[1])
    scales = [int(s) for s in sys.argv[2:]] or [1, 10, 100]
    limit = float(os.environ.get("QM_BENCH_LIMIT", "120"))
    memory = os.environ.get("QM_BENCH_MEMORY")
    print("%-12s %6s %10s %9s %9s %9s %6s" % ("case", "scale", "text MB", "wall s", "cpu s",
                                               "peak MB", "exit"))
    with tempfile.TemporaryDirectory(prefix="qm-bench-") as tmp:
        for name, make in CASES:
            for n in scales:
                path = os.path.join(tmp, "case.qmu")
                text = make(n)
                with open(path, "w", encoding="ascii") as f:
                    f.write(text)
                del text
                wall, cpu, peak, code = run(runner, path, limit, memory)
                print("%-12s %6d %10.1f %9.2f %9.2f %9.0f %6d" % (
                    name, n, os.path.getsize(path) / 1e6, wall, cpu, peak, code), flush=True)
                os.remove(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
