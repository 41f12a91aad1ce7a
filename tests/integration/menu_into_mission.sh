#!/usr/bin/env bash
# A new player's way into a mission, tapped through the event system: Play, Next on the level
# selection, START in the weapon store; the loading screen then loads the gameplay scene in the
# background, and the run ends in level 1's mission.
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
STRIKEOPS_TAP_ROUTE="UIRoot/MainMenu/btn_Play;UIRoot/LevelSelection/btn_Next;UIRoot/WeaponSelection/btn_Next" \
  "$exe" --headless --profile "$dir/P" --start-scene MainMenu --time-limit 8 >"$dir/out" 2>"$dir/err" || {
  echo "strikeops failed"; tail -20 "$dir/err"; exit 1; }
tail -n 1 "$dir/out"
if grep -q '^\[error\]\|^\[warning\] TapRoute' "$dir/err"; then echo "problems on stderr:"; grep '^\[error\]\|^\[warning\] TapRoute' "$dir/err"; exit 1; fi
grep -q 'UILoading::LoadScene: loading "GamePlay" in the background' "$dir/err" || { echo "the loading screen never loaded"; exit 1; }
grep -q '"scene":"GamePlay","level":1,"mission":"kill"' "$dir/out" || { echo "the run did not end in level 1's mission"; exit 1; }
echo "menu into mission: ok"
