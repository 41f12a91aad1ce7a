#!/usr/bin/env bash
# The main menu, the level selection (also in a 1600x720 window, a 20:9 phone's shape), the
# settings screen and the HUD layout editor in a real window under Xvfb (Mesa's llvmpipe renders
# them), each on a new profile. The last two are reached by tapping through the
# event system (STRIKEOPS_TAP_ROUTE); every picture is taken at 2 s of game time and checked.
# Exit code 77 (skipped) when xvfb-run is missing. With SCREENS_SHOT_DIR set the pictures are
# kept there.
set -euo pipefail
exe="$1"
menucheck="$2"
screencheck="$3"
command -v xvfb-run >/dev/null || { echo "xvfb-run not installed: skipped"; exit 77; }
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
shoot() { # name route [window size]
  size="${3:-1280x720}"
  STRIKEOPS_TAP_ROUTE="$2" xvfb-run -a -s "-screen 0 ${size}x24" "$exe" --window "$size" --profile "$dir/$1" --start-scene MainMenu \
    --time-limit 2.5 --screenshot "$dir/$1.png" --screenshot-at 2 >"$dir/$1.out" 2>"$dir/$1.err" || {
    echo "strikeops failed for $1"; tail -20 "$dir/$1.err"; exit 1; }
  [ -s "$dir/$1.png" ] || { echo "no screenshot of $1 written"; tail -20 "$dir/$1.err"; exit 1; }
  if grep -q '^\[error\]\|^\[warning\] TapRoute' "$dir/$1.err"; then
    echo "problems on stderr for $1:"; grep '^\[error\]\|^\[warning\] TapRoute' "$dir/$1.err"; exit 1; fi
  if [ -n "${SCREENS_SHOT_DIR:-}" ]; then mkdir -p "$SCREENS_SHOT_DIR"; cp "$dir/$1.png" "$SCREENS_SHOT_DIR/"; fi
}
shoot main ""
shoot levels "UIRoot/MainMenu/btn_Play"
shoot levels-wide "UIRoot/MainMenu/btn_Play" 1600x720
shoot settings "UIRoot/MainMenu/IconRow/btn_Setting"
shoot editor "UIRoot/MainMenu/IconRow/btn_Setting;UIRoot/Settings/Panel/btn_ArrangeHud"
"$menucheck" "$dir/main.png"
"$screencheck" levels "$dir/levels.png"
"$screencheck" levels-wide "$dir/levels-wide.png"
"$screencheck" settings "$dir/settings.png"
"$screencheck" editor "$dir/editor.png"
