#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks every C and C++ file of the project against .clang-format (clang-format 14):
#   tests/check_format.sh [clang-format]
# Prints the files that differ and exits 1 when there are any; reformat them with
# clang-format -i.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:-clang-format}
command -v "$tool" >/dev/null || { echo "$tool not found (scripts/install-deps.sh test)" >&2; exit 1; }
mapfile -t files < <(find src tests fuzz bench -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) | sort)
[ ${#files[@]} -gt 0 ] || { echo "no C or C++ files found" >&2; exit 1; }
differing=()
for f in "${files[@]}"; do
  "$tool" --dry-run --Werror "$f" >/dev/null 2>&1 || differing+=("$f")
done
if [ ${#differing[@]} -gt 0 ]; then
  printf 'Not formatted as .clang-format says (clang-format -i fixes them):\n' >&2
  printf '  %s\n' "${differing[@]}" >&2
  exit 1
fi
echo "${#files[@]} C and C++ files formatted as .clang-format says"
