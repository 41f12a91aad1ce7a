#!/usr/bin/env bash
# A bounded run of the libFuzzer content fuzzer from the seed corpus and the kept findings.
# Usage: run-content-fuzzer.sh FUZZER_EXE CONTENT_DIR REGRESSIONS_DIR RUNS
# A crash, a sanitizer report or an input slower than 10 s fails the run; the input that did it
# is left in the working folder as crash-*, timeout-* or slow-unit-*, to be kept under
# tools/fuzz/regressions once fixed.
set -euo pipefail
fuzzer="$1"
content="$2"
regressions="$3"
runs="$4"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
bash "$(dirname "$0")/make-seed-corpus.sh" "$content" "$dir/seeds"
mkdir -p "$dir/corpus"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
seeds=("$dir/seeds")
[ -d "$regressions" ] && seeds+=("$regressions")
"$fuzzer" -runs="$runs" -timeout=10 -rss_limit_mb=4096 -max_len=65536 -seed=1 -print_final_stats=1 \
  "$dir/corpus" "${seeds[@]}"
