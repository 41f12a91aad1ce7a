#!/usr/bin/env bash
# Checks that the tree's own C++ sources are formatted as .clang-format says; changes nothing.
# Usage: tools/check-format.sh [FILE...]   (default: every .h/.hpp/.cpp/.cc/.c outside build folders)
# Exits 1 and lists the files clang-format would change; `clang-format -i FILE` formats one.
# CLANG_FORMAT names another clang-format binary.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$clang_format" >/dev/null; then
  echo "check-format: $clang_format not found (Debian package clang-format)" >&2
  exit 2
fi

files=()
if [ $# -gt 0 ]; then
  files=("$@")
else
  while IFS= read -r -d '' f; do files+=("${f#./}"); done < <(
    find . \( -name 'build*' -o -name '.git' -o -name '.cache' \) -prune -o -type f \
      \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.c' \) -print0 | sort -z)
fi

for f in "${files[@]}"; do
  [ -f "$f" ] || { echo "check-format: $f: no such file" >&2; exit 2; }
done

# One run over every file; each place that differs is reported as "FILE:LINE:COL: error: ...".
report="$("$clang_format" --dry-run --Werror "${files[@]}" 2>&1 >/dev/null)" && status=0 || status=$?
unformatted=()
while IFS= read -r f; do [ -n "$f" ] && unformatted+=("$f"); done < <(
  printf '%s\n' "$report" | sed -nE 's/^(.*):[0-9]+:[0-9]+: (error|warning): .*clang-format-violations.*/\1/p' | sort -u)
if [ "$status" -ne 0 ] && [ ${#unformatted[@]} -eq 0 ]; then
  printf '%s\n' "$report" >&2
  echo "check-format: $clang_format failed (exit $status)" >&2
  exit 2
fi

if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'check-format: not formatted: %s\n' "${unformatted[@]}" >&2
  echo "check-format: ${#unformatted[@]} of ${#files[@]} file(s) differ from .clang-format;" \
    "'$clang_format --dry-run FILE' shows where, '$clang_format -i FILE' fixes it" >&2
  exit 1
fi
echo "check-format: ${#files[@]} file(s) formatted"
