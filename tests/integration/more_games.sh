#!/usr/bin/env bash
# The more-games overlay end to end: with feed-server serving its demo feed of three games, the
# menu logs the number of games and the one it shows, with no warning or error line; with the
# server stopped it says nothing about the feed; addresses the game may not use are refused with
# one line each, before any connection.
set -euo pipefail
exe="$1"
server="$2"
dir="$(mktemp -d)"
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT

"$server" >"$dir/server.out" 2>&1 &
server_pid=$!
port=""
for _ in $(seq 1 100); do
  port="$(grep -o '127\.0\.0\.1:[0-9]*/feed.json' "$dir/server.out" | head -n 1 | sed 's/.*:\([0-9]*\)\/.*/\1/')" || true
  [ -n "$port" ] && break
  sleep 0.05
done
[ -n "$port" ] || { echo "feed-server did not start"; cat "$dir/server.out"; exit 1; }
base="http://127.0.0.1:$port"
menu() { "$exe" --headless --profile "$dir/$1" --start-scene MainMenu --time-limit 4 "${@:2}"; }

menu served --feed-url "$base/feed.json" --thumbnail-base "$base/s/" >"$dir/out" 2>"$dir/err"
grep -qx '\[info\] DynamicMissionScreen: 3 games in the feed' "$dir/err" || { echo "no record count"; cat "$dir/err"; exit 1; }
grep -qx "\[info\] DynamicMissionScreen: showing 'Desert Convoy'" "$dir/err" || { echo "no game shown"; cat "$dir/err"; exit 1; }
if grep -E '^\[(warning|error)\]' "$dir/err"; then echo "warning or error lines with the server up"; exit 1; fi

kill "$server_pid"; wait "$server_pid" 2>/dev/null || true; server_pid=""
menu stopped --feed-url "$base/feed.json" --thumbnail-base "$base/s/" >"$dir/out" 2>"$dir/err"
if grep -E 'DynamicMissionScreen|WWW Error' "$dir/err"; then echo "the feed was talked about with the server down"; exit 1; fi

for address in "file:///etc/passwd" "http://10.1.2.3/feed.json"; do
  menu refused --feed-url "$address" >"$dir/out" 2>"$dir/err"
  lines="$(grep -c -- "--feed-url refused '$address'" "$dir/err" || true)"
  [ "$lines" = "1" ] || { echo "$address: expected one refusal line"; cat "$dir/err"; exit 1; }
  if grep -E 'DynamicMissionScreen|WWW Error' "$dir/err"; then echo "$address was downloaded"; exit 1; fi
done
echo "more games ok"
