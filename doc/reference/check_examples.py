#!/usr/bin/python3
"""Runs every example of the language reference through quillmark-run and compares what it shows.

usage: check_examples.py QUILLMARK_RUN REFERENCE_DIR [--update-figures]

Each example runs as a code module (Windows-1251) in a folder of its own. Its text panel is
stdout; the technical panel ("tech: "), message boxes ("message: ") and errors that end a run
("error: ") come from stderr, where the runner's own location notes ("at: ") are not part of
what the reference shows. A drawing is compared byte for byte with figures/NAME.svg;
--update-figures writes the drawings the examples make instead (review them before committing).
"""
import concurrent.futures
import difflib
import os
import sqlite3
import subprocess
import sys
import tempfile

import refsrc

DB_NAME = "примеры.db"


def create_db(path):
    con = sqlite3.connect(path)
    for table, (columns, rows) in refsrc.EXAMPLE_DB.items():
        con.execute('CREATE TABLE "%s" (%s)' % (table, columns))
        marks = ",".join("?" * len(rows[0]))
        con.executemany('INSERT INTO "%s" VALUES (%s)' % (table, marks), rows)
    con.commit()
    con.close()


def split_stderr(lines):
    """(messages, technical lines, lines that belong to neither)."""
    messages, tech, other = [], [], []
    for line in lines:
        if line.startswith("message: "):
            messages.append(line[len("message: "):])
        elif line.startswith("error: "):
            messages.append(line[len("error: "):])
        elif line.startswith("tech: "):
            tech.append(line[len("tech: "):])
        elif not line.startswith("at: "):
            other.append(line)
    return messages, tech, other


def diff(label, expected, actual):
    if expected == actual:
        return []
    return ["%s differs:" % label] + list(
        difflib.unified_diff(expected, actual, "reference", "actual", lineterm=""))


def run_example(run, ref_dir, ex, update):
    """The problems of one example (an empty list when it shows what it does)."""
    with tempfile.TemporaryDirectory(prefix="qm-ref-") as work:
        with open(os.path.join(work, "пример.qmu"), "wb") as f:
            f.write("".join(l + "\r\n" for l in ex.code).encode("cp1251"))
        sep = "," if "separator=," in ex.options else "."
        argv = [run, "--decimal-separator", sep, "--timeout", "30"]
        if "db" in ex.options:
            create_db(os.path.join(work, DB_NAME))
            argv += ["--db", DB_NAME]
        svg = os.path.join(work, "drawing.svg")
        if ex.figure:
            argv += ["--svg", svg]
        argv.append("пример.qmu")
        env = dict(os.environ, LC_ALL="C.UTF-8")
        res = subprocess.run(argv, capture_output=True, cwd=work, env=env, timeout=120)
        stdout = res.stdout.decode("utf-8", "replace").splitlines()
        stderr = res.stderr.decode("utf-8", "replace").splitlines()
        if any("Sanitizer" in l or "runtime error:" in l for l in stderr):
            return ["sanitizer report:"] + stderr
        messages, tech, other = split_stderr(stderr)
        problems = diff("text panel", ex.expected("текст"), stdout)
        problems += diff("technical panel", ex.expected("тех"), tech)
        problems += diff("messages", ex.expected("сообщения"), messages)
        if other:
            problems.append("unexpected stderr: %s" % other)
        if res.returncode not in (0, 1) or (res.returncode == 1 and not messages):
            problems.append("exit status %d" % res.returncode)
        if ex.figure:
            problems += compare_figure(ref_dir, ex.figure, svg, update)
        return problems


def compare_figure(ref_dir, name, svg, update):
    stored = os.path.join(ref_dir, "figures", name + ".svg")
    if not os.path.exists(svg):
        return ["no drawing was written"]
    with open(svg, "rb") as f:
        got = f.read()
    if update:
        with open(stored, "wb") as f:
            f.write(got)
        return []
    if not os.path.exists(stored):
        return ["figures/%s.svg is missing" % name]
    with open(stored, "rb") as f:
        want = f.read()
    if want == got:
        return []
    return diff("drawing " + name, want.decode("utf-8").splitlines(),
                got.decode("utf-8").splitlines())


def unused_figures(ref_dir, exs):
    used = {ex.figure + ".svg" for ex in exs if ex.figure}
    folder = os.path.join(ref_dir, "figures")
    stored = set(os.listdir(folder)) if os.path.isdir(folder) else set()
    return sorted(stored - used)


def main():
    # absolute: each example runs in a folder of its own
    run, ref_dir = os.path.abspath(sys.argv[1]), sys.argv[2]
    update = "--update-figures" in sys.argv[3:]
    exs = refsrc.examples(ref_dir)
    if not exs:
        print("the reference has no examples")
        return 1
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        results = pool.map(lambda ex: run_example(run, ref_dir, ex, update), exs)
        for ex, problems in zip(exs, results):
            if problems:
                failed += 1
                print("%s: the example does not show what it does" % ex.where)
                print("\n".join("  " + p for p in problems))
    stale = unused_figures(ref_dir, exs)
    if stale:
        failed += 1
        print("figures no example draws: %s" % ", ".join(stale))
    if failed:
        return 1
    print("%d examples ok" % len(exs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
