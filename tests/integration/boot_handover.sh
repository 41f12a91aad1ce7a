#!/usr/bin/env bash
# The boot scene hands over to the menu scene 3 seconds after start, whether or not the
# advertising network has a video (here it is told to have none): just before 3 s the run is
# still in "Boot", just after it and at 5 s it is in "MainMenu".
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

check() { # time limit, expected scene
  local out line
  out="$("$exe" --headless --ads=nofill --profile "$dir/profile-$1" --time-limit "$1" 2>"$dir/err-$1")"
  line="$(printf '%s\n' "$out" | tail -n 1)"
  echo "$1 s: $line"
  case "$line" in
    '{"outcome":"timeout","scene":"'"$2"'",'*) ;;
    *) echo "expected the $2 scene after $1 s"; cat "$dir/err-$1"; exit 1 ;;
  esac
}

check 2.9 Boot
check 3.1 MainMenu
check 5 MainMenu
echo "boot hand-over ok"
