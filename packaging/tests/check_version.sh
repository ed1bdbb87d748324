#!/bin/sh
# PROGRAM --version prints "NAME VERSION" and nothing else, with status 0, and needs no display.
set -u
program=$1
version=$2
name=$(basename "$program")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version >"$out/stdout" 2>"$out/stderr"
status=$?
printf '%s %s\n' "$name" "$version" >"$out/expected"
fail=0
if [ "$status" -ne 0 ]; then echo "$name --version: exit status $status" >&2; fail=1; fi
if ! cmp -s "$out/expected" "$out/stdout"; then
    echo "$name --version printed:" >&2; cat "$out/stdout" >&2
    echo "instead of:" >&2; cat "$out/expected" >&2
    fail=1
fi
if [ -s "$out/stderr" ]; then echo "$name --version wrote to stderr:" >&2; cat "$out/stderr" >&2; fail=1; fi
exit $fail
