#!/usr/bin/env bash
# Runs the menu scene headless for two seconds of game time: the summary line names the scene and
# nothing is logged as an error.
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
"$exe" --headless --profile "$dir/profile" --start-scene MainMenu --time-limit 2 >"$dir/out" 2>"$dir/err" || {
  echo "strikeops failed"; tail -20 "$dir/err"; exit 1; }
tail -n 1 "$dir/out"
grep -q '"scene":"MainMenu"' "$dir/out" || { echo "the summary does not name the menu scene"; exit 1; }
if grep -q '^\[error\]' "$dir/err"; then echo "error lines on stderr:"; grep '^\[error\]' "$dir/err"; exit 1; fi
echo "headless menu: ok"
