#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package jovik from this checkout: ./scripts/package.sh [FOLDER]
# The package, its debug symbols (jovik-dbgsym) and the build's log land in FOLDER (default
# build-package/ in the checkout); the last line printed is the path of the .deb.
#
# A debian/ folder built by dpkg-buildpackage with debhelper, rather than CPack: it is what
# Debian itself builds and accepts, with dpkg-shlibdeps for the library dependencies,
# dh_strip for the debug symbols and a source package lintian can check.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
./scripts/install-deps.sh package

out=${1:-build-package}
mkdir -p -- "$out"
out=$(cd -- "$out" && pwd)
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
arch=$(dpkg --print-architecture)

# dpkg-buildpackage writes its results beside the source tree: build in a copy of the tree
# inside FOLDER, so nothing lands outside it and the checkout stays as it is.
work=$out/work
rm -rf -- "$work"
rm -f -- "$out"/jovik_* "$out"/jovik-dbgsym_*
mkdir -p -- "$work/jovik-$version"
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # The tracked files and new ones not ignored, as they are in the working tree.
  git -C "$root" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar -C "$root" --null -T - -cf - | tar -C "$work/jovik-$version" -xf -
else
  # Not a git checkout: everything but the build folders and FOLDER itself.
  excludes=(--exclude=./.git --exclude=./build --exclude='./build-*')
  [[ $out == "$root"/* ]] && excludes+=("--exclude=./${out#"$root"/}")
  tar -C "$root" "${excludes[@]}" -cf - . | tar -C "$work/jovik-$version" -xf -
fi

log=$out/build.log
echo "Building jovik $version in $work (log: $log)"
if ! (cd "$work/jovik-$version" &&
  DEB_BUILD_OPTIONS="parallel=${JOVIK_PACKAGE_JOBS:-$(nproc)} ${DEB_BUILD_OPTIONS:-}" \
    dpkg-buildpackage -b -us -uc) >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "dpkg-buildpackage failed; the whole log is $log" >&2
  exit 1
fi
mv -- "$work"/jovik_"$version"_* "$work"/jovik-dbgsym_"$version"_* "$out"/
rm -rf -- "$work"
deb=$out/jovik_${version}_${arch}.deb
[ -f "$deb" ] || { echo "dpkg-buildpackage made no $deb" >&2; exit 1; }
echo "$deb"
