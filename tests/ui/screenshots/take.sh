#!/bin/sh
# Screenshots of the windows under Xvfb: tests/ui/screenshots/take.sh [BUILD_DIR] [OUT_DIR]
set -eu
top=$(cd "$(dirname "$0")/../../.." && pwd)
build=${1:-$top/build}
out=${2:-$top/docs/screenshots}
cmake --build "$build" --target qm_screenshots >/dev/null
state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
HOME=$state XDG_STATE_HOME=$state/state XDG_CONFIG_HOME=$state/config \
    xvfb-run -a -s "-screen 0 1600x1000x24" \
    "$build/tests/ui/qm_screenshots" "$out" "$top/examples/shaft/shaft.qmp"
