#!/usr/bin/env bash
# Replays the content fuzzer's seed corpus (made from CONTENT_DIR) and the kept findings through
# the fuzz target. Usage: replay-corpus.sh REPLAY_EXE CONTENT_DIR REGRESSIONS_DIR
set -euo pipefail
replay="$1"
content="$2"
regressions="$3"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
bash "$(dirname "$0")/make-seed-corpus.sh" "$content" "$dir/seeds"
"$replay" --all-valid "$dir/seeds"
if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
  "$replay" "$regressions"
fi
