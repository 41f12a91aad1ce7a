#!/usr/bin/env bash
# strikeops --validate: the shipped content passes with exit code 0; a copy with one fault in a
# temp folder, given with --content, fails with exit code 1 and a line naming the file and field.
set -euo pipefail
exe="$1"
assets="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

set +e
"$exe" --validate --content "$assets" >"$dir/out" 2>&1; rc=$?
set -e
[ "$rc" = "0" ] || { echo "shipped content: exit code $rc, expected 0"; cat "$dir/out"; exit 1; }
grep -qx "strikeops: content in $assets is valid" "$dir/out" || { echo "shipped content: no 'valid' line"; cat "$dir/out"; exit 1; }

# One fault per case: the file it is in, a sed script that makes it, and the exact report line.
cases=(
  'levels/level01.json|s/"totalEnemiesCount": 5,/"totalEnemiesCount": "five",/|levels/level01.json: totalEnemiesCount: expected an integer of at least 0, found a string ("five")'
  'weapons.json|0,/"weaponDamage": 22,/s//"weaponDamage": -4,/|weapons.json: weapons[0].weaponDamage: expected an integer of at least 0, found a number (-4)'
  'enemies.json|1s/^{/[/|enemies.json: invalid JSON at line 2, column 14: syntax error'
)
fails=0
for c in "${cases[@]}"; do
  IFS='|' read -r file script expected <<<"$c"
  copy="$dir/content"
  rm -rf "$copy"
  mkdir -p "$copy/levels"
  cp "$assets"/*.json "$copy/"
  cp "$assets"/levels/*.json "$copy/levels/"
  sed -i "$script" "$copy/$file"
  if cmp -s "$assets/$file" "$copy/$file"; then
    echo "$file: the fault was not made (sed script '$script' matched nothing)"; fails=1; continue
  fi
  set +e
  "$exe" --validate --content "$copy" >"$dir/out" 2>&1; rc=$?
  set -e
  if [ "$rc" != "1" ]; then
    echo "$file: exit code $rc, expected 1"; cat "$dir/out"; fails=1; continue
  fi
  if ! grep -qF -- "$expected" "$dir/out"; then
    echo "$file: expected a line containing '$expected'"; cat "$dir/out"; fails=1; continue
  fi
  if ! grep -qx "strikeops: 1 problem(s) in the content in $copy" "$dir/out"; then
    echo "$file: expected exactly one problem"; cat "$dir/out"; fails=1; continue
  fi
  echo "ok: $expected"
done
exit "$fails"
