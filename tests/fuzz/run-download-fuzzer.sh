#!/usr/bin/env bash
# A bounded run of one download fuzzer from its seeds (copied, so the source tree is never
# written). Usage: run-download-fuzzer.sh FUZZER_EXE SEEDS_DIR RUNS
# A crash, a leak, a sanitizer report, an allocation over 2 GiB or an input slower than 10 s fails
# the run; the input that did it is left in the working folder as crash-*, oom-* or timeout-*,
# to be kept under tests/fuzz/seeds once fixed.
set -euo pipefail
fuzzer="$1"
seeds="$2"
runs="$3"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/corpus"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
"$fuzzer" -runs="$runs" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -seed=1 -print_final_stats=1 \
  "$dir/corpus" "$seeds"
