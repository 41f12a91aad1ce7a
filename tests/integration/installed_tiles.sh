#!/usr/bin/env bash
# An installed game carries the shipped levels' navigation tiles beside its content, and a fresh
# profile's level load takes its tile from there instead of baking it.
# Usage: installed_tiles.sh BUILD_DIR
set -euo pipefail
build="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
unset STRIKEOPS_CONTENT

cmake --install "$build" --prefix "$dir/prefix" >/dev/null
tiles="$dir/prefix/share/strikeops/navtiles"
count="$(find "$tiles" -name 'level-*.navtile' | wc -l)"
[ "$count" -ge 8 ] || { echo "the installation holds $count level tiles in $tiles, expected 8 or more"; exit 1; }

for level in 1 6; do
  "$dir/prefix/bin/strikeops" --headless --profile "$dir/profile-$level" --start-scene GamePlay \
    --level "$level" --time-limit 0.5 >/dev/null 2>"$dir/stderr"
  grep -q "NavMesh::bake: loaded the shipped tile in .*, from $tiles/level-$level.navtile" "$dir/stderr" ||
    { echo "level $level did not load the installed tile:"; grep "NavMesh" "$dir/stderr" || cat "$dir/stderr"; exit 1; }
  [ ! -e "$dir/profile-$level/navtiles" ] || { echo "level $level wrote a tile into the profile"; exit 1; }
done
echo "installed tiles loaded"
