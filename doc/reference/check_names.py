#!/usr/bin/python3
"""Fails when the interpreter knows a command or built-in function the reference never names.

usage: check_names.py SOURCE_ROOT REFERENCE_DIR

The names come from the places that register them: the built-in function names the tokenizer
recognises, the output commands, and the command tables of the drawing and database layers.
"""
import glob
import os
import re
import sys

import refsrc

SOURCES = {
    # file pattern: regular expression whose group 1 is a name
    "interp/plan.cpp": r'"([A-Z_0-9]+)\(",',
    "interp/commands.cpp": r'name == "([A-Z_]+)"',
    "kompas/*.cpp": r'(?:addCommand\(st, link, |set(?:Command|Function)\()"([A-Z_0-9]+)"',
    "db/*.cpp": r'set(?:Command|Function)\("([A-Z_0-9]+)"',
}


def registered(root):
    names = {}
    for pattern, regex in SOURCES.items():
        files = glob.glob(os.path.join(root, pattern))
        if not files:
            raise SystemExit("no source matches %s" % pattern)
        for path in files:
            with open(path, encoding="utf-8") as f:
                for name in re.findall(regex, f.read()):
                    names.setdefault(name, os.path.relpath(path, root))
    return names


def main():
    root, ref_dir = sys.argv[1], sys.argv[2]
    names = registered(root)
    if len(names) < 40:
        print("only %d names found: the patterns no longer match the sources" % len(names))
        return 1
    text = ""
    for path in refsrc.chapter_files(ref_dir):
        with open(path, encoding="utf-8") as f:
            text += f.read()
    words = set(re.findall(r"[A-Z_0-9]+", text))
    missing = sorted(n for n in names if n not in words)
    if missing:
        for n in missing:
            print("%s (%s) is not in the reference" % (n, names[n]))
        return 1
    print("%d names, all in the reference" % len(names))
    return 0


if __name__ == "__main__":
    sys.exit(main())
