#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/package.sh builds the package into the folder it is given, prints the .deb's path
# as its last line, and leaves the checkout as it was: no change that git sees, nothing
# beside the checkout (where dpkg-buildpackage writes by default).
# Usage: package_build_test.sh SOURCE_FOLDER PACKAGE_FOLDER
set -u
[ $# -eq 2 ] || { echo "usage: $0 SOURCE_FOLDER PACKAGE_FOLDER" >&2; exit 2; }
src=$1 out=$2
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

beside() { find "$src/.." -maxdepth 1 -name 'jovik*_*' -newer "$stamp" -printf '%f\n'; }
status() { git -C "$src" status --porcelain 2>/dev/null; }
stamp=$(mktemp "${TMPDIR:-/tmp}/jovik-package-stamp.XXXXXX") || fail "mktemp failed"
trap 'rm -f -- "$stamp" "$stamp.out"' EXIT
before=$(status)

"$src/scripts/package.sh" "$out" | tee "$stamp.out" || fail "scripts/package.sh failed"
deb=$(tail -n 1 "$stamp.out")
[[ $deb == "$(cd "$out" && pwd)"/jovik_*.deb ]] || fail "the last line is not a .deb in $out: $deb"
[ -f "$deb" ] || fail "the last line names no file: $deb"
[ "$(status)" = "$before" ] || fail "the build changed the checkout: $(status)"
[ -z "$(beside)" ] || fail "the build wrote beside the checkout: $(beside)"
echo "PASS: $deb built; the checkout is as it was"
