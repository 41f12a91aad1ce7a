#!/usr/bin/env bash
# strikeops exits 0 when a run did what it was asked, 1 when the content is invalid, the profile
# could not be saved or a screenshot was not taken (the summary line is still printed after a
# run), and 2 for a bad command line, whose message never echoes a long or control-laden argument.
set -euo pipefail
exe="$1"
assets="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

# Content with one broken file, beside the good content.
cp -r "$assets" "$dir/broken"
echo '{"templates": [' >"$dir/broken/enemies.json"
# Content that breaks physics or the crowd: a geometry centre of 1e37, an enemy 1000 units wide.
cp -r "$assets" "$dir/far"
sed -i '0,/"center": \[[^]]*\]/s//"center": [1e37, 0, 0]/' "$dir/far/levels/level01.json"
cp -r "$assets" "$dir/wide"
sed -i '0,/"bodyRadius": [0-9.]*/s//"bodyRadius": 1000/' "$dir/wide/enemies.json"
# A profile directory that cannot be created: a file stands in its place.
echo "keep me" >"$dir/not-a-folder"
long="--$(head -c 100000 /dev/zero | tr '\0' '\033')"

failures=0
# expect CODE SUMMARY(yes|no) DESCRIPTION -- ARGS...
expect() {
  local code="$1" summary="$2" what="$3" rc=0
  shift 4
  "$exe" "$@" >"$dir/out" 2>"$dir/err" || rc=$?
  local ok=1
  [ "$rc" = "$code" ] || ok=0
  if [ "$summary" = yes ]; then
    tail -n 1 "$dir/out" | grep -q '^{"outcome":' || ok=0
  fi
  if [ "$ok" = 1 ]; then
    echo "ok   $code  $what"
  else
    echo "FAIL $what: exit code $rc, expected $code (summary expected: $summary)"
    tail -n 5 "$dir/out" "$dir/err"
    failures=$((failures + 1))
  fi
}

expect 0 yes "a run to its time limit" -- --headless --profile "$dir/p0" --time-limit 0.2
expect 0 no "valid content" -- --validate
expect 1 no "--validate on invalid content" -- --validate --content "$dir/broken"
expect 1 yes "a run on invalid content" -- --headless --profile "$dir/p1" --content "$dir/broken" --time-limit 0.2
for bad in far wide; do
  expect 1 no "--validate on content with a $bad thing" -- --validate --content "$dir/$bad"
  cp "$dir/out" "$dir/$bad.validate"
  expect 1 yes "a mission on content with a $bad thing" -- --headless --profile "$dir/p-$bad" --content "$dir/$bad" \
    --start-scene GamePlay --level 1 --autoplay
done
grep -q '^levels/level01.json: geometry\[0\].center\[0\]: expected a number from -100000 to 100000, found a number (1e+37)$' \
  "$dir/far.validate" || { echo "FAIL --validate did not name the far centre"; cat "$dir/far.validate"; failures=$((failures + 1)); }
grep -q '^enemies.json: templates\[[0-9]\].bodyRadius: expected a number greater than 0 and of at most 2, found a number (1000)$' \
  "$dir/wide.validate" || { echo "FAIL --validate did not name the wide body"; cat "$dir/wide.validate"; failures=$((failures + 1)); }
expect 1 yes "a profile that cannot be saved" -- --headless --profile "$dir/not-a-folder" --time-limit 0.2
expect 1 yes "a screenshot without a window" -- --headless --profile "$dir/p2" --time-limit 0.2 --screenshot "$dir/s.png"
expect 2 no "a switch given a value" -- --headless=no --time-limit 0.2
expect 2 no "a level beyond the content's" -- --headless --profile "$dir/p3" --level 9 --time-limit 0.2
expect 2 no "a hexadecimal time limit" -- --headless --time-limit 0x10
expect 2 no "an unknown option" -- "$long"
grep -q $'\033' "$dir/err" && { echo "FAIL the error message echoes control bytes"; failures=$((failures + 1)); }
[ "$(head -n 1 "$dir/err" | wc -c)" -lt 400 ] || { echo "FAIL the error message echoes the whole argument"; failures=$((failures + 1)); }
grep -q "^keep me$" "$dir/not-a-folder" || { echo "FAIL the file in the profile's place was changed"; failures=$((failures + 1)); }
[ "$failures" = 0 ] || exit 1
echo "exit codes ok"
