#!/usr/bin/env bash
# Runs every fuzz target of a QM_FUZZ build for SECONDS each:
#   fuzz/run.sh BUILD SECONDS [TARGET...]
# New inputs go to BUILD/fuzz-corpus/TARGET (the seeds in fuzz/corpus/TARGET are only read);
# what a target finds goes to BUILD/fuzz-findings/ and makes the script fail. The executions
# of each target are printed at the end.
set -u
build=$1 seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
targets=${*:-project_file program companion notation mdb_import}
findings=$build/fuzz-findings
mkdir -p "$findings"
failed=() summary=()
for t in $targets; do
  corpus=$build/fuzz-corpus/$t
  mkdir -p "$corpus"
  flags=(-timeout=10) seeds=("$here/corpus/$t")
  case $t in
    program) flags+=(-dict="$here/program.dict") ;;
    # the Access fixtures of the tests are the seeds; each input costs a child process
    mdb_import) flags=(-timeout=30) seeds=("$here/../tests/fixtures/mdb") ;;
  esac
  log=$build/fuzz-$t.log
  echo "fuzz_$t: $seconds s"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=1024 \
    -print_final_stats=1 -artifact_prefix="$findings/$t-" "${flags[@]}" "$corpus" "${seeds[@]}" \
    >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  summary+=("fuzz_$t: ${runs:-?} executions in $seconds s")
  if [ $status -ne 0 ]; then
    failed+=("$t")
    grep -E 'ERROR|runtime error|Test unit written|SUMMARY' "$log" | head -n 8
  fi
done
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found something in: ${failed[*]} (logs: $build/fuzz-*.log, inputs: $findings)"
  exit 1
fi
