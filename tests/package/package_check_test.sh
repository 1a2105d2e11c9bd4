#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the built Debian package without installing it: one check per run.
#   fields         the control fields, the dependencies from dpkg-shlibdeps, the debug symbols
#   contents       exactly the files it should install, the program stripped, the help text,
#                  the copyright file and the manual page
#   lintian        no error and no warning
#   desktop_entry  desktop-file-validate and the keys a menu needs
#   metainfo       appstreamcli validate and what it describes
#   icons          every icon of the size its folder names
# Usage: package_check_test.sh CHECK PACKAGE_FOLDER SOURCE_FOLDER
set -u
[ $# -eq 3 ] || { echo "usage: $0 CHECK PACKAGE_FOLDER SOURCE_FOLDER" >&2; exit 2; }
check=$1 dir=$2 src=$3

fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }
require_tools() {
  local t missing=()
  for t in "$@"; do command -v "$t" >/dev/null 2>&1 || missing+=("$t"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  printf 'SKIP: missing tools: %s (see scripts/install-deps.sh)\n' "${missing[*]}" >&2
  exit 77
}
require_tools dpkg-deb dpkg-parsechangelog

version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version) || fail "no version"
arch=$(dpkg --print-architecture)
deb=$dir/jovik_${version}_${arch}.deb
dbgsym=$dir/jovik-dbgsym_${version}_${arch}.deb
[ -f "$deb" ] || fail "no package at $deb (the test package_build makes it)"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/jovik-package.XXXXXX") || fail "mktemp failed"
trap 'rm -rf -- "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp/root" || fail "dpkg-deb -x $deb failed"
root=$tmp/root

field() { dpkg-deb -f "$deb" "$1"; }

check_fields() {
  require_tools readelf
  local want name got
  local cmake_version
  cmake_version=$(sed -n 's/^project(jovik VERSION \([0-9.]*\) .*/\1/p' "$src/CMakeLists.txt")
  [ "$version" = "$cmake_version" ] ||
    fail "debian/changelog says $version, CMakeLists.txt's project says $cmake_version"
  # field | expected value (a regex over the whole value)
  local fields=(
    "Package|jovik"
    "Version|$version"
    "Architecture|$arch"
    "Section|math"
    "Priority|optional"
    "Maintainer|.+ <[^ @]+@[^ @]+>"
    "Description|keyboard-driven one-line desktop calculator"
    "Installed-Size|[0-9]+"
  )
  for want in "${fields[@]}"; do
    name=${want%%|*}
    # The first line: the synopsis of Description.
    got=$(field "$name" | head -n 1) || fail "no field $name"
    [[ $got =~ ^${want#*|}$ ]] || fail "$name: '$got' does not match '${want#*|}'"
  done
  (($(field Description | wc -l) >= 3)) || fail "Description has no long description"
  # The Japanese font by hand, Qt's libraries from dpkg-shlibdeps: debian/control names no Qt
  # package, the built package depends on each library the program links.
  local depends
  depends=$(field Depends)
  grep -q 'libqt6' "$src/debian/control" && fail "debian/control names Qt's libraries by hand"
  for name in fonts-ipafont-gothic libqt6core6 libqt6gui6 libqt6widgets6 libxcb1 libc6; do
    [[ ", $depends," == *", $name"[\ ,]* ]] || fail "Depends lacks $name: $depends"
  done
  echo "ok: fields as expected; Depends: $depends"

  # The debug symbols in their own package, under the program's build id.
  [ -f "$dbgsym" ] || fail "no debug symbols package $dbgsym"
  local id
  id=$(readelf -n "$root/usr/bin/jovik" | sed -n 's/^ *Build ID: *\([0-9a-f]*\)$/\1/p')
  [ -n "$id" ] || fail "the program has no build id"
  local listing
  listing=$(dpkg-deb -c "$dbgsym") || fail "dpkg-deb -c $dbgsym failed"
  grep -q "usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug$" <<<"$listing" ||
    fail "$dbgsym holds no debug file for build id $id"
  echo "ok: debug symbols of build id $id in $(basename "$dbgsym")"
}

check_contents() {
  require_tools readelf iconv cmp man gzip
  local want=(
    usr/bin/jovik
    usr/share/applications/jovik.desktop
    usr/share/doc/jovik/changelog.gz
    usr/share/doc/jovik/copyright
    usr/share/icons/hicolor/scalable/apps/jovik.svg
    usr/share/jovik/jvhel.dat
    usr/share/man/man1/jovik.1.gz
    usr/share/metainfo/jovik.metainfo.xml
  )
  local size
  for size in 16 22 24 32 48 64 128 256; do
    want+=("usr/share/icons/hicolor/${size}x${size}/apps/jovik.png")
  done
  local got
  got=$(cd "$root" && find . ! -type d -printf '%P\n' | LC_ALL=C sort)
  diff <(printf '%s\n' "${want[@]}" | LC_ALL=C sort) <(printf '%s\n' "$got") >&2 ||
    fail "the package's files differ from the expected list (< expected, > in the package)"
  echo "ok: the package holds exactly its ${#want[@]} files"

  [ -x "$root/usr/bin/jovik" ] || fail "usr/bin/jovik is not executable"
  readelf -S "$root/usr/bin/jovik" | grep -Eq '\.symtab|\.debug_' &&
    fail "usr/bin/jovik is not stripped"
  echo "ok: usr/bin/jovik is stripped"

  iconv -f UTF-8 -t CP932 "$src/data/jvhel.txt" >"$tmp/jvhel.dat" || fail "iconv failed"
  cmp -s "$tmp/jvhel.dat" "$root/usr/share/jovik/jvhel.dat" ||
    fail "usr/share/jovik/jvhel.dat is not data/jvhel.txt in code page 932"
  echo "ok: the help text is data/jvhel.txt in code page 932"

  local copyright=$root/usr/share/doc/jovik/copyright
  head -n 1 "$copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
  grep -qx 'Files: \*' "$copyright" || fail "the copyright file has no 'Files: *' paragraph"
  grep -qx 'License: Expat' "$copyright" || fail "the copyright file names no Expat licence"
  grep -q 'The Jovik developers' "$copyright" || fail "the copyright file names no holder"
  grep -q 'Permission is hereby granted' "$src/LICENSE" || fail "LICENSE is not the MIT licence"
  echo "ok: the copyright file is machine-readable, MIT (Expat)"

  # The manual page renders without a warning and has what a user looks for.
  local page warnings
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 \
    "$root/usr/share/man/man1/jovik.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the manual page warns: $warnings"
  page=$(MANWIDTH=200 man -l "$root/usr/share/man/man1/jovik.1.gz" 2>/dev/null | col -b)
  local part
  for part in NAME SYNOPSIS DESCRIPTION KEYS FILES ENVIRONMENT XDG_CONFIG_HOME XDG_DATA_HOME \
    DISPLAY QT_QPA_PLATFORM HOME Jovik.ini JVKmemo.txt /usr/share/jovik/jvhel.dat Ctrl+S F1; do
    grep -qF -- "$part" <<<"$page" || fail "the manual page does not mention $part"
  done
  echo "ok: the manual page renders cleanly with its keys, files and environment"
}

check_lintian() {
  require_tools lintian
  local out rc=0
  # Every tag shown, info and pedantic too; only errors and warnings fail.
  out=$(lintian --info --display-info --pedantic --fail-on error,warning "$deb" "$dbgsym" \
    2>&1) || rc=$?
  out=$(grep -v '^running with root privileges is not recommended!$' <<<"$out")
  [ -n "$out" ] && printf '%s\n' "$out"
  ((rc == 0)) || fail "lintian reports errors or warnings (status $rc)"
  echo "ok: lintian reports no error and no warning"
}

check_desktop_entry() {
  require_tools desktop-file-validate
  local entry=$root/usr/share/applications/jovik.desktop out
  out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate: $out"
  # key | expected value (a regex over the whole value)
  local keys=(
    "Type|Application"
    "Name|Jovik"
    "Name\\[ja\\]|.+"
    "GenericName\\[ja\\]|.*電卓.*"
    "Keywords\\[ja\\]|(.*;)?電卓;.*"
    "Exec|/usr/bin/jovik"
    "Icon|jovik"
    "Terminal|false"
    "StartupWMClass|Jovik"
    "Categories|(.*;)?Utility;(.*;)?Calculator;.*"
  )
  local k key got
  for k in "${keys[@]}"; do
    key=${k%%|*}
    got=$(sed -n "s/^$key=//p" "$entry")
    [[ $got =~ ^${k#*|}$ ]] || fail "$key='$got' does not match '${k#*|}'"
  done
  [ -f "$root/usr/share/icons/hicolor/scalable/apps/jovik.svg" ] ||
    fail "Icon=jovik names no icon of the package"
  echo "ok: the desktop entry validates and has its keys"
}

check_metainfo() {
  require_tools appstreamcli
  local meta=$root/usr/share/metainfo/jovik.metainfo.xml out
  out=$(appstreamcli validate --no-net --no-color "$meta" 2>&1)
  printf '%s\n' "$out"
  # The one warning allowed: the component id is the package's name, not a reverse domain
  # name, as the project has no domain of its own.
  local line
  while IFS= read -r line; do
    case $line in
      "W: jovik:"*" cid-desktopapp-is-not-rdns jovik") ;;
      [EWIP]:*) fail "appstreamcli: $line" ;;
    esac
  done <<<"$out"
  local id
  id=$(sed -n 's|^ *<id>\(.*\)</id>$|\1|p' "$meta")
  [ "$meta" = "$root/usr/share/metainfo/$id.metainfo.xml" ] || fail "the file is not named $id"
  # what | a fixed string the file must hold
  local wants=(
    "launchable|<launchable type=\"desktop-id\">jovik.desktop</launchable>"
    "Japanese summary|<summary xml:lang=\"ja\">"
    "screenshot|/docs/jovik.png</image>"
    "licence|<project_license>MIT</project_license>"
    "release|<release version=\"$version\""
  )
  local w
  for w in "${wants[@]}"; do
    grep -qF -- "${w#*|}" "$meta" || fail "the metainfo lacks its ${w%%|*}: ${w#*|}"
  done
  [ -f "$root/usr/share/applications/jovik.desktop" ] || fail "the launchable is not installed"
  echo "ok: the metainfo validates and describes the installed entry"
}

# png_size FILE: prints "WIDTH HEIGHT" from the PNG's header.
png_size() {
  local sig
  sig=$(od -An -tx1 -N8 "$1" | tr -d ' \n')
  [ "$sig" = 89504e470d0a1a0a ] || return 1
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4,
    $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}

check_icons() {
  require_tools od rsvg-convert
  local icons=$root/usr/share/icons/hicolor size got n=0 f
  for f in "$icons"/*/apps/*; do
    size=${f#"$icons/"}
    size=${size%%/*}
    case $size in
      scalable)
        rsvg-convert -w 64 -h 64 -o "$tmp/svg.png" "$f" || fail "rsvg-convert cannot render $f"
        [ "$(png_size "$tmp/svg.png")" = "64 64" ] || fail "$f does not render at 64x64"
        grep -q 'viewBox="0 0 32 32"' "$f" || fail "$f is not square"
        ;;
      *x*)
        got=$(png_size "$f") || fail "$f is not a PNG"
        [ "$got" = "${size%x*} ${size#*x}" ] || fail "$f is $got, its folder says $size"
        ;;
      *) fail "an icon in an unknown folder: $f" ;;
    esac
    n=$((n + 1))
  done
  ((n == 9)) || fail "$n icons, expected the 8 sizes and the SVG"
  echo "ok: every icon has the size its folder names"
}

case $check in
  fields | contents | lintian | desktop_entry | metainfo | icons) "check_$check" ;;
  *) echo "unknown check: $check" >&2; exit 2 ;;
esac
echo "PASS: package $check"
