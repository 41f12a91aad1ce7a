#!/usr/bin/env bash
# The profile is shared, not locked: while an sqlite3 shell holds a read transaction on prefs.db
# for the whole time, a won mission still stores the next level and the summary's balance, and
# two game instances playing at once on the same profile both keep what they won.
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
reader=""
cleanup() {
  [ -z "$reader" ] || kill "$reader" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
profile="$dir/profile"
db="$profile/prefs.db"

# The whole-number field `$2` of the summary line `$1`; empty when it has none.
field() {
  local re="\"$2\":(-?[0-9]+)[,}]"
  if [[ "$1" =~ $re ]]; then echo "${BASH_REMATCH[1]}"; fi
}
value() { sqlite3 "$db" "select value from prefs where key='$1'"; }

# play NAME LEVEL: a headless autoplay run that must exit 0 with its changes saved.
play() {
  local out rc=0
  out="$("$exe" --headless --profile "$profile" --start-scene GamePlay --level "$2" --autoplay --seed 1 \
    --time-limit 240 2>"$dir/$1.err")" || rc=$?
  printf '%s\n' "$out" | tail -n 1 >"$dir/$1.line"
  echo "$1: $(cat "$dir/$1.line")"
  [ "$rc" = "0" ] || { echo "$1: exit code $rc"; tail -n 20 "$dir/$1.err"; exit 1; }
  grep -q '"outcome":"complete",.*"saved":true}' "$dir/$1.line" || { echo "$1: not a saved win"; exit 1; }
}

"$exe" --headless --profile "$profile" --time-limit 0.2 >/dev/null 2>&1

# An idle sqlite3 shell in the middle of a read transaction, for everything below.
mkfifo "$dir/shell"
sqlite3 "$db" <"$dir/shell" >"$dir/shell.out" &
reader=$!
exec 3>"$dir/shell"
echo "BEGIN; SELECT 'reading', count(*) FROM prefs;" >&3
for _ in $(seq 50); do grep -q reading "$dir/shell.out" && break; sleep 0.1; done
grep -q reading "$dir/shell.out" || { echo "the sqlite3 shell did not start reading"; exit 1; }

play alone 1
[ "$(value 'Level 2')" = "1" ] || { echo "'Level 2' is '$(value 'Level 2')', expected 1"; exit 1; }
[ "$(value dollars)" = "$(field "$(cat "$dir/alone.line")" dollars)" ] ||
  { echo "prefs.db holds $(value dollars) dollars, the summary says otherwise"; exit 1; }

# Two instances at once: each one's unlock is kept; the balance is the one that committed last.
play first 3 &
first=$!
play second 4 &
second=$!
wait "$first"
wait "$second"
for key in 'Level 2' 'Level 4' 'Level 5'; do
  [ "$(value "$key")" = "1" ] || { echo "'$key' is '$(value "$key")', expected 1"; exit 1; }
done
stored="$(value dollars)"
[ "$stored" = "$(field "$(cat "$dir/first.line")" dollars)" ] ||
  [ "$stored" = "$(field "$(cat "$dir/second.line")" dollars)" ] ||
  { echo "prefs.db holds $stored dollars, neither instance's balance"; exit 1; }
exec 3>&-
echo "shared profile ok"
