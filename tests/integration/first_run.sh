#!/usr/bin/env bash
# strikeops on an empty profile: exits 0, prints one summary line, and commits the first-run
# cash balance of 500 to prefs.db.
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

out="$("$exe" --headless --profile "$dir/profile" --time-limit 1 2>"$dir/stderr")"
line="$(printf '%s\n' "$out" | tail -n 1)"
echo "summary: $line"
case "$line" in
  '{"outcome":"timeout","scene":"Boot",'*) ;;
  *) echo "unexpected summary line"; cat "$dir/stderr"; exit 1 ;;
esac
dollars="$(sqlite3 "$dir/profile/prefs.db" "select value from prefs where key='dollars'")"
[ "$dollars" = "500" ] || { echo "dollars is '$dollars', expected 500"; exit 1; }
name="$(sqlite3 "$dir/profile/prefs.db" "select value from prefs where key='playerName'")"
[ "$name" = "Your Name" ] || { echo "playerName is '$name'"; exit 1; }

# A second run keeps the profile as the player left it.
sqlite3 "$dir/profile/prefs.db" "update prefs set value=0 where key='dollars'"
"$exe" --headless --profile "$dir/profile" --time-limit 0.5 >/dev/null 2>&1
dollars="$(sqlite3 "$dir/profile/prefs.db" "select value from prefs where key='dollars'")"
[ "$dollars" = "0" ] || { echo "second run restored dollars to '$dollars'"; exit 1; }

# Bad options are refused with a clear message and exit code 2.
set +e
"$exe" --level zero 2>"$dir/err"; rc=$?
set -e
[ "$rc" = "2" ] && grep -q "expected a level number" "$dir/err" || { echo "bad option not refused"; exit 1; }
echo "first run ok"
