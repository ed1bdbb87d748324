#!/usr/bin/python3
"""The calculator's recalculation against CPython doing the same work: ten texts compiled and
evaluated in a fresh namespace every round (the calculator reads its texts anew on every key
release). Prints the mean time of one round in microseconds for both."""
import math
import statistics
import subprocess
import sys
import time

REGISTERS = [("A", "2"), ("B", "3.5"), ("C", "10"), ("D", "0.25"), ("E", "0"), ("F", "0")]
LINES = [("M1", "A*3+B"), ("M2", "M1/2+sina(30)"), ("M3", "pow(M2,2)+pi*C"),
         ("M4", "sqrt(M3)*(D+1)-M1")]
BUILTINS = {"sina": lambda x: math.sin(math.radians(x)), "pow": pow, "sqrt": math.sqrt,
            "pi": math.pi}


def recalculate():
    names = dict(BUILTINS)
    for name, text in REGISTERS + LINES:
        try:
            names[name] = eval(compile(text, name, "eval"), {"__builtins__": {}}, names)
        except Exception:
            pass
    return names["M4"]


def python_us(rounds):
    best = []
    for _ in range(5):
        start = time.perf_counter()
        for _ in range(rounds):
            recalculate()
        best.append((time.perf_counter() - start) / rounds * 1e6)
    return statistics.median(best), recalculate()


def main():
    bench = sys.argv[1]
    rounds = 20000
    runs = [subprocess.run([bench, str(rounds)], capture_output=True, text=True, check=True)
            .stdout.split() for _ in range(5)]
    qm = statistics.median(float(r[0]) for r in runs)
    py, value = python_us(rounds // 4)
    print("%-12s %10s %10s %7s" % ("workload", "quillmark", "python3", "ratio"))
    print("%-12s %8.2fus %8.2fus %7.2f   (%s / %.14g)" % ("calc", qm, py, qm / py, runs[0][1],
                                                         value))
    return 0


if __name__ == "__main__":
    sys.exit(main())
