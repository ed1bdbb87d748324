#!/usr/bin/python3
"""The desktop's figures beside the headless runner: the 3-million-iteration loop from the
desktop host (target: at most 1.2 times the runner's time), start-up to the main window, and
"Запуск" to the last line of the shaft example. Median of 5 runs."""
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)


def desktop(bench):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    out = subprocess.run([bench, os.path.join(HERE, "loop.qmu"),
                          os.path.join(TOP, "examples", "shaft", "shaft.qmp")],
                         capture_output=True, env=env, check=True, text=True).stdout
    return {line.split()[0]: float(line.split()[1]) for line in out.splitlines()}


def headless(runner):
    start = time.perf_counter()
    subprocess.run([runner, os.path.join(HERE, "loop.qmu")], capture_output=True, check=True)
    return time.perf_counter() - start


def main():
    bench, runner = sys.argv[1], sys.argv[2]
    runs = []
    for _ in range(5):
        runs.append((desktop(bench), headless(runner)))
    loop_d = statistics.median(r[0]["loop"] for r in runs)
    loop_h = statistics.median(r[1] for r in runs)
    print("desktop loop %.3f s, headless %.3f s, ratio %.2f (target 1.2)" %
          (loop_d, loop_h, loop_d / loop_h))
    print("start to main window %.3f s (the splash stands 1 s)" %
          statistics.median(r[0]["start_to_main_window"] for r in runs))
    print("shaft example: Запуск to last line %.4f s" %
          statistics.median(r[0]["shaft_run_to_last_line"] for r in runs))


main()
