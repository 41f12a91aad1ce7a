#!/usr/bin/env bash
# strikeops plays by itself: the mission bot wins level 1 (kill), level 4 (bomb) and level 5
# (hostage); the casual bot, playing like a new player, wins level 1; the passive bot loses level 2
# (level 1's guards leave a player who stays at the gate alone). Each run starts in the level
# itself, exits 0 and ends with one summary line; a completed run has paid its reward on top of
# the new profile's 500 dollars, and the profile on disk holds that balance and the next level
# unlocked (a hostage rescue pays nothing but unlocks it too).
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

# The whole-number field `$2` of the summary line `$1`; empty when it has none.
field() {
  local re="\"$2\":(-?[0-9]+)[,}]"
  if [[ "$1" =~ $re ]]; then echo "${BASH_REMATCH[1]}"; fi
}

check() { # mode, level, expected outcome, expected mission
  local name="$1-level$2" out line rc dollars reward
  set +e
  out="$("$exe" --headless --start-scene GamePlay --autoplay="$1" --level "$2" --seed 1 --profile "$dir/$name" \
    --time-limit 240 2>"$dir/$name.err")"
  rc=$?
  set -e
  line="$(printf '%s\n' "$out" | tail -n 1)"
  echo "$name: $line"
  [ "$rc" = "0" ] || { echo "$name: exit code $rc"; tail -n 20 "$dir/$name.err"; exit 1; }
  case "$line" in
    '{"outcome":"'"$3"'",'*'"level":'"$2"',"mission":"'"$4"'",'*) ;;
    *) echo "$name: expected outcome $3 on mission $4"; grep 'autoplay' "$dir/$name.err" | tail -n 20; exit 1 ;;
  esac
  [ "$3" = "complete" ] || return 0
  dollars="$(field "$line" dollars)"
  reward="$(field "$line" reward)"
  [ -n "$dollars" ] && [ -n "$reward" ] || { echo "$name: no dollars or reward in the summary"; exit 1; }
  [ "$dollars" -eq $((500 + reward)) ] || { echo "$name: $dollars dollars, expected 500 + $reward"; exit 1; }
  local db="$dir/$name/prefs.db" stored unlocked
  stored="$(sqlite3 "$db" "select value from prefs where key='dollars'")"
  unlocked="$(sqlite3 "$db" "select value from prefs where key='Level $(($2 + 1))'")"
  [ "$stored" = "$dollars" ] || { echo "$name: prefs.db holds $stored dollars, the summary says $dollars"; exit 1; }
  # Every completed mission, a hostage rescue too, opens the next level.
  [ "$unlocked" = "1" ] ||
    { echo "$name: prefs.db holds '$unlocked' under 'Level $(($2 + 1))', expected '1'"; exit 1; }
}

check mission 1 complete kill
check casual 1 complete kill
check passive 2 gameover kill
check mission 4 complete bomb
check mission 5 complete hostage
echo "autoplay ok"
