#!/bin/sh
# The real program under a real X server: it starts on the example, shows its main window, and
# what the screen shows of that window is a picture, not a blank.
set -eu
quillmark=$1
example=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is missing (make deps installs it)" >&2
    exit 1
fi
HOME=$out XDG_STATE_HOME=$out/state QM_SCREENSHOT=$out/main.png \
    timeout 60 xvfb-run -a -s "-screen 0 1400x900x24" "$quillmark" "$example"
python3 "$(dirname "$0")/png_check.py" "$out/main.png"
