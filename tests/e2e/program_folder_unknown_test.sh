#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Where the program's folder cannot be found (no /proc), the program runs, says so once on
# standard error and writes nothing: no memo file and no settings file, neither in its folder
# found some other way, nor in the current directory, nor at the root.
# Needs root, to hide /proc in a mount namespace of the program's own.
# Usage: program_folder_unknown_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: needs root (a mount namespace with /proc hidden)" >&2
  exit 77
fi
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

x_require_tools unshare mount find

strays=(/Jovik.ini /JVKmemo.txt)
for f in "${strays[@]}"; do
  [ -e "$f" ] && { echo "SKIP: $f exists, so a stray write could not be told" >&2; exit 77; }
done
remove_strays() { local f; for f in "${strays[@]}"; do rm -f -- "$f"; done; }

x_session_start_x
mkdir -p "$X_TMP/app" "$X_TMP/cwd"
cp -- "$1" "$X_TMP/app/jovik-bin" || x_fail "could not copy $1"
# exec all the way, so the program keeps the starter's pid; the current directory is not the
# program's folder.
cat >"$X_TMP/starter" <<END
#!/bin/bash
cd '$X_TMP/cwd' || exit 1
exec unshare --mount --propagation private /bin/sh -c \\
  'mount -t tmpfs none /proc && exec "\$0"' '$X_TMP/app/jovik-bin'
END
chmod +x "$X_TMP/starter"
x_start_jovik "$X_TMP/starter"

x_key 1 2 Return m ctrl+s 3 Return ctrl+c
x_expect_clipboard 3 || x_fail "the program did not answer after the memo save"
x_close_jovik
found=$(find "$X_TMP/app" "$X_TMP/cwd" "${strays[@]}" -name Jovik.ini -o -name JVKmemo.txt \
  2>/dev/null)
if [ -n "$found" ]; then
  remove_strays
  x_fail "written without a known folder: $found"
fi
said=$(grep -c "folder is not known" "$X_TMP/jovik.log")
[ "$said" = 1 ] || x_fail "standard error said it $said times: $(cat "$X_TMP/jovik.log")"
echo "PASS: no folder, nothing written, one line on standard error"
