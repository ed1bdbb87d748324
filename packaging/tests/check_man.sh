#!/bin/sh
# A manual page renders without a warning from man and groff, and names every option that its
# program's --help lists. Exit status 77 (skipped) when man is not installed.
set -u
page=$1
program=$2
if ! command -v man >/dev/null 2>&1; then
    echo "man is not installed (make deps installs man-db): $page not checked" >&2
    exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$out/page" 2>"$out/warnings"
status=$?
fail=0
if [ "$status" -ne 0 ]; then echo "man -l $page: exit status $status" >&2; fail=1; fi
if [ -s "$out/warnings" ]; then echo "man -l $page warns:" >&2; cat "$out/warnings" >&2; fail=1; fi
for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES; do
    grep -q "^$section\$" "$out/page" || { echo "$page has no $section section" >&2; fail=1; }
done
# Every long option and every -word option of the usage text, as the rendered page spells it.
"$program" --help | grep -oE '(^|[ ,|(])--?[a-z][a-z-]*' | sed 's/^[ ,|(]//' | sort -u >"$out/options"
if [ ! -s "$out/options" ]; then echo "$program --help lists no options" >&2; fail=1; fi
while read -r option; do
    grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" "$out/page" ||
        { echo "$page does not mention $option" >&2; fail=1; }
done <"$out/options"
# An example shown as "$ PROGRAM ARGUMENTS" and the lines below it is what the program prints.
name=$(basename "$program")
awk '/^EXAMPLES$/ { in_examples = 1; next } /^[A-Z]/ { in_examples = 0 } in_examples' "$out/page" |
    sed 's/^ *//' >"$out/examples"
check_example() {
    [ -n "$1" ] || return 0
    set -f
    # shellcheck disable=SC2086
    set -- $1
    set +f
    shift 2
    "$program" "$@" >"$out/actual" 2>/dev/null
    if ! cmp -s "$out/expected" "$out/actual"; then
        echo "$page: $name $* prints:" >&2; cat "$out/actual" >&2
        echo "but the page shows:" >&2; cat "$out/expected" >&2
        return 1
    fi
}
command=""
: >"$out/expected"
while IFS= read -r line; do
    case $line in
    "\$ $name "*)
        check_example "$command" || fail=1
        command=$line
        : >"$out/expected"
        ;;
    "") ;;
    *) [ -n "$command" ] && printf '%s\n' "$line" >>"$out/expected" ;;
    esac
done <"$out/examples"
check_example "$command" || fail=1
exit $fail
