#!/usr/bin/env bash
# Plays level 1 in a real window under Xvfb (Mesa's llvmpipe renders it), takes a screenshot at
# 4 seconds of game time and checks the picture. Exit code 77 (skipped) when xvfb-run is missing.
set -euo pipefail
exe="$1"
check="$2"
command -v xvfb-run >/dev/null || { echo "xvfb-run not installed: skipped"; exit 77; }
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
xvfb-run -a -s "-screen 0 1280x720x24" "$exe" --profile "$dir/profile" --start-scene GamePlay --level 1 \
  --time-limit 5 --screenshot "$dir/shot.png" --screenshot-at 4 >"$dir/out" 2>"$dir/err" || {
  echo "strikeops failed"; tail -20 "$dir/err"; exit 1; }
[ -s "$dir/shot.png" ] || { echo "no screenshot written"; tail -20 "$dir/err"; exit 1; }
tail -n 1 "$dir/out"
"$check" "$dir/shot.png"
