#!/usr/bin/env bash
# strikeops plays level 1 by itself: the mission bot wins it, the passive bot loses it. Each run
# exits 0 and ends with one summary line.
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

check() { # mode, expected outcome
  local out line rc
  set +e
  out="$("$exe" --headless --autoplay="$1" --level 1 --seed 1 --profile "$dir/$1" --time-limit 240 2>"$dir/$1.err")"
  rc=$?
  set -e
  line="$(printf '%s\n' "$out" | tail -n 1)"
  echo "$1: $line"
  [ "$rc" = "0" ] || { echo "$1: exit code $rc"; tail -n 20 "$dir/$1.err"; exit 1; }
  case "$line" in
    '{"outcome":"'"$2"'",'*'"level":1,'*) ;;
    *) echo "$1: expected outcome $2"; grep 'autoplay' "$dir/$1.err" | tail -n 20; exit 1 ;;
  esac
}

check mission complete
check passive gameover
echo "autoplay ok"
