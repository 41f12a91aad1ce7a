#!/usr/bin/env bash
# The double reward on a won mission's result panel, through the simulated advertising network.
# With --ads=fill the mission bot finds the button pressable, presses it and watches the video to
# the end: the reward is granted once and "dollars" gains the running total a second time. With
# --ads=nofill the button is never pressable and nothing more is paid. The same seed plays the
# same mission, so the filled run's earnings are exactly twice the unfilled run's.
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

# The whole-number field `$2` of the summary line `$1`; empty when it has none.
field() {
  local re="\"$2\":(-?[0-9]+)[,}]"
  if [[ "$1" =~ $re ]]; then echo "${BASH_REMATCH[1]}"; fi
}

play() { # fill mode; prints the summary line
  local out rc
  set +e
  out="$("$exe" --headless --start-scene GamePlay --autoplay --level 1 --seed 1 --ads="$1" --profile "$dir/$1" \
    --time-limit 240 \
    2>"$dir/$1.err")"
  rc=$?
  set -e
  [ "$rc" = "0" ] || { echo "$1: exit code $rc" >&2; tail -n 20 "$dir/$1.err" >&2; exit 1; }
  local line
  line="$(printf '%s\n' "$out" | tail -n 1)"
  case "$line" in
    '{"outcome":"complete",'*) ;;
    *) echo "$1: expected a won mission, got $line" >&2; exit 1 ;;
  esac
  local stored
  stored="$(sqlite3 "$dir/$1/prefs.db" "select value from prefs where key='dollars'")"
  [ "$stored" = "$(field "$line" dollars)" ] || { echo "$1: prefs.db holds $stored dollars: $line" >&2; exit 1; }
  echo "$line"
}

filled="$(play fill)"
echo "fill: $filled"
grep -q "autoplay: the double reward is offered; watching the video" "$dir/fill.err" ||
  { echo "fill: the double-reward button was not pressable"; grep -E "autoplay|Mediation" "$dir/fill.err" | tail; exit 1; }
granted="$(grep -c "video watched to the end; reward granted" "$dir/fill.err" || true)"
[ "$granted" = "1" ] || { echo "fill: $granted rewards granted, expected 1"; exit 1; }

unfilled="$(play nofill)"
echo "nofill: $unfilled"
grep -q "autoplay: the double reward is not offered" "$dir/nofill.err" ||
  { echo "nofill: the double-reward button was pressable"; exit 1; }
! grep -q "showing a rewarded video" "$dir/nofill.err" || { echo "nofill: a video was shown"; exit 1; }

earned_fill=$(( $(field "$filled" dollars) - 500 ))
earned_nofill=$(( $(field "$unfilled" dollars) - 500 ))
[ "$earned_nofill" -gt 0 ] || { echo "nofill: nothing earned"; exit 1; }
[ "$earned_fill" -eq $((2 * earned_nofill)) ] ||
  { echo "fill earned $earned_fill dollars, expected twice the $earned_nofill of nofill"; exit 1; }
[ "$(field "$filled" reward)" -eq $((2 * $(field "$unfilled" reward))) ] ||
  { echo "the filled run's reward is not twice the unfilled run's"; exit 1; }
echo "double reward ok"
