#!/usr/bin/env bash
# Writes the content fuzzer's seed corpus: one input per JSON content file, its name on the first
# line and then its text. Usage: make-seed-corpus.sh CONTENT_DIR OUT_DIR
set -euo pipefail
content="$1"
out="$2"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
cd "$content"
find . -name '*.json' -type f | sort | while read -r file; do
  name="${file#./}"
  { printf '%s\n' "$name"; cat "$name"; } >"$out/${name//\//_}"
done
