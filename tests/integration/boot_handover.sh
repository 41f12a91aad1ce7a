#!/usr/bin/env bash
# The boot scene hands over to the menu scene 3 seconds after start, whether or not the
# advertising network has answered (here it is told to have no videos). With a menu scene the run
# is in "MainMenu" when its 5 seconds are up; a build without one ends at the hand-over, in the
# boot scene, saying that scene 1 is missing.
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

out="$("$exe" --headless --ads=nofill --profile "$dir/profile" --time-limit 5 2>"$dir/err")"
line="$(printf '%s\n' "$out" | tail -n 1)"
echo "summary: $line"
case "$line" in
  '{"outcome":"timeout","scene":"MainMenu",'*) ;;
  '{"outcome":"quit","scene":"Boot",'*'"game_seconds":3.0'[0-9]*)
    grep -q "scene #1 is missing" "$dir/err" || { echo "ended in the boot scene without saying why"; exit 1; } ;;
  *) echo "expected the menu scene after 5 s (or the end of the run at the 3 s hand-over)"; cat "$dir/err"; exit 1 ;;
esac
echo "boot hand-over ok"
