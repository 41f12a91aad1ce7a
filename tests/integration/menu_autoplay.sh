#!/usr/bin/env bash
# The bot plays as a player does, from the boot scene through the menus: with --autoplay --level 1
# it goes from the main menu to level 1, into the weapon store, through the loading screen into
# the mission, wins it and comes back through the result panel's MENU button to the main menu.
# With --autoplay=campaign it plays levels 1 to 8 in a row from a new profile, buying guns between
# missions, and the profile then holds the last level unlocked, a bought gun and the summary's cash.
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

field() { # the whole-number field `$2` of the summary line `$1`
  local re="\"$2\":(-?[0-9]+)[,}]"
  if [[ "$1" =~ $re ]]; then echo "${BASH_REMATCH[1]}"; fi
}
value() { sqlite3 "$dir/$1/prefs.db" "select value from prefs where key='$2'"; }

run() { # name, arguments...; prints the summary line
  local name="$1" out rc
  shift
  set +e
  out="$("$exe" --headless --profile "$dir/$name" --seed 1 "$@" 2>"$dir/$name.err")"
  rc=$?
  set -e
  [ "$rc" = "0" ] || { echo "$name: exit code $rc" >&2; tail -n 20 "$dir/$name.err" >&2; exit 1; }
  printf '%s\n' "$out" | tail -n 1
}

line="$(run level1 --autoplay --level 1 --time-limit 600)"
echo "level1: $line"
case "$line" in
  '{"outcome":"complete","scene":"MainMenu","level":1,"mission":"kill",'*) ;;
  *) echo "level1: expected a won level 1 ending on the main menu"; grep autoplay "$dir/level1.err" | tail; exit 1 ;;
esac
# The way it went: the boot scene handed over to the menu, and every step was a tap on a screen.
for step in "AdsManager::LoadScene: loading the menu scene from Boot" "autoplay: level 1 chosen" "autoplay: going into the mission with" \
            'UILoading::LoadScene: loading "GamePlay"' "autoplay: back to the main menu"; do
  grep -q "$step" "$dir/level1.err" || { echo "level1: no '$step' in the log"; grep autoplay "$dir/level1.err"; exit 1; }
done
[ "$(value level1 'Level 2')" = "1" ] || { echo "level1: level 2 is not unlocked"; exit 1; }
[ "$(value level1 dollars)" = "$(field "$line" dollars)" ] || { echo "level1: the profile's cash differs"; exit 1; }

line="$(run campaign --autoplay=campaign --time-limit 3600)"
echo "campaign: $line"
case "$line" in
  '{"outcome":"complete","scene":"MainMenu",'*'"levels_completed":8,"weapons_owned":'*) ;;
  *) echo "campaign: expected 8 levels completed"; grep -E "autoplay: (level|buying|mission)" "$dir/campaign.err"; exit 1 ;;
esac
[ "$(field "$line" weapons_owned)" -ge 3 ] || { echo "campaign: fewer than 3 weapons owned"; exit 1; }
[ "$(value campaign 'Level 8')" = "1" ] || { echo "campaign: level 8 is not unlocked"; exit 1; }
[ "$(value campaign dollars)" = "$(field "$line" dollars)" ] || { echo "campaign: the profile's cash differs"; exit 1; }
bought="$(grep -m1 -o 'autoplay: buying .*' "$dir/campaign.err" | sed 's/autoplay: buying //')"
[ -n "$bought" ] && [ "$(value campaign "$bought")" = "1" ] ||
  { echo "campaign: no bought gun is owned ('$bought')"; exit 1; }
echo "menu autoplay ok"
