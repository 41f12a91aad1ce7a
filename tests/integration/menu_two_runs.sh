#!/usr/bin/env bash
# Two headless runs of the menu on one new profile: both leave the first-visit keys, and only the
# second (a returning player) opens the rating popup one second in.
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
for run in 1 2; do
  "$exe" --headless --profile "$dir/P" --start-scene MainMenu --time-limit 3 >"$dir/out$run" 2>"$dir/err$run" || {
    echo "run $run failed"; tail -20 "$dir/err$run"; exit 1; }
done
command -v sqlite3 >/dev/null || { echo "sqlite3 not installed: cannot read the profile"; exit 1; }
for key in isPlayedOnce FirstTimeDailyBonus "Level 1" SelectedLevel; do
  value="$(sqlite3 "$dir/P/prefs.db" "select value from prefs where key = '$key' and kind = 0")"
  [ "$value" = 1 ] || { echo "\"$key\" is '$value' in prefs.db, expected the integer 1"; exit 1; }
done
popup='UIPopup: "Rate Us"'
if grep -q "$popup" "$dir/err1"; then echo "the first run opened the rating popup"; exit 1; fi
grep -q "$popup" "$dir/err2" || { echo "the second run did not open the rating popup"; tail -20 "$dir/err2"; exit 1; }
echo "menu two runs: ok"
