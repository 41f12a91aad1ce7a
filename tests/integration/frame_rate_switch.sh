#!/usr/bin/env bash
# The settings screen's switches in a real window under Xvfb and headless, tapped through the
# event system (STRIKEOPS_TAP_ROUTE): three taps on FRAME RATE step the window from its start-up
# 60 through 120 and none to 30 while the menu runs, each change logged by the window's control
# as it is applied; LEFT-HANDED and the caps land in the profile. Headless the same taps change
# only the profile: there is no window to ask. Exit code 77 (skipped) when xvfb-run is missing.
set -euo pipefail
exe="$1"
command -v xvfb-run >/dev/null || { echo "xvfb-run not installed: skipped"; exit 77; }
command -v sqlite3 >/dev/null || { echo "sqlite3 not installed: skipped"; exit 77; }
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
panel="UIRoot/Settings/Panel"
route="UIRoot/MainMenu/IconRow/btn_Setting;$panel/btn_FrameRate;$panel/btn_FrameRate;$panel/btn_FrameRate;$panel/btn_LeftHanded"
fail=0

# run windowed|headless: the menu with the route, 6 s of game time, on a new profile of that name.
run() {
  local name="$1" prefix=() mode=()
  if [ "$name" = windowed ]; then prefix=(xvfb-run -a -s "-screen 0 1280x720x24"); else mode=(--headless); fi
  STRIKEOPS_TAP_ROUTE="$route" "${prefix[@]}" "$exe" "${mode[@]}" --profile "$dir/$name" --start-scene MainMenu \
    --time-limit 6 >"$dir/$name.out" 2>"$dir/$name.err" || { echo "strikeops failed for $name"; tail -20 "$dir/$name.err"; exit 1; }
  if grep -q '^\[warning\] TapRoute' "$dir/$name.err"; then
    echo "$name: a tap missed:"; grep '^\[warning\] TapRoute' "$dir/$name.err"; exit 1; fi
}
value() { sqlite3 "$dir/$1/prefs.db" "select value from prefs where key='$2'"; }
expect() { # what actual expected
  if [ "$2" != "$3" ]; then echo "$1: got '$2', expected '$3'"; fail=1; fi
}

run windowed
caps="$(sed -n 's/^\[info\] FrameRateControl: frame-rate cap \([0-9]*\),.*/\1/p' "$dir/windowed.err" | tr '\n' ' ')"
expect "windowed: the caps the window was given, in order" "$caps" "60 120 0 30 "
expect "windowed: stored cap" "$(value windowed fpsCap)" "30"
expect "windowed: stored left-handed" "$(value windowed hudLeftHanded)" "1"

run headless
expect "headless: the window's control" "$(grep -c 'FrameRateControl' "$dir/headless.err" || true)" "0"
expect "headless: stored cap" "$(value headless fpsCap)" "30"
expect "headless: stored left-handed" "$(value headless hudLeftHanded)" "1"

[ "$fail" = 0 ] && echo "frame_rate_switch: the window took each change at once; headless kept them in the profile"
exit "$fail"
