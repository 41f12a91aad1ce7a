#!/usr/bin/env bash
# Opens the main menu in a real window under Xvfb (Mesa's llvmpipe renders it), takes a screenshot
# at 1 second of game time and checks the picture. Exit code 77 (skipped) when xvfb-run is missing.
set -euo pipefail
exe="$1"
check="$2"
command -v xvfb-run >/dev/null || { echo "xvfb-run not installed: skipped"; exit 77; }
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
xvfb-run -a -s "-screen 0 1280x720x24" "$exe" --profile "$dir/profile" --start-scene MainMenu \
  --time-limit 1.5 --screenshot "$dir/shot.png" --screenshot-at 1 >"$dir/out" 2>"$dir/err" || {
  echo "strikeops failed"; tail -20 "$dir/err"; exit 1; }
[ -s "$dir/shot.png" ] || { echo "no screenshot written"; tail -20 "$dir/err"; exit 1; }
if grep -q '^\[error\]' "$dir/err"; then echo "error lines on stderr:"; grep '^\[error\]' "$dir/err"; exit 1; fi
tail -n 1 "$dir/out"
grep -q '"scene":"MainMenu"' "$dir/out" || { echo "the run did not end in the menu scene"; exit 1; }
"$check" "$dir/shot.png"
