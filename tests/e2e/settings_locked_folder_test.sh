#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A folder that takes no new file: the program's folder is mode 555 and Jovik.ini mode 666, and
# the program runs as an ordinary user (as nobody through setpriv when the test runs as root,
# since root writes any folder). The close rewrites the file in place, the same inode, with the
# new values and the user's own lines, and leaves no other file behind.
# Usage: settings_locked_folder_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
x_require_tools cmp stat

if [ "$(id -u)" -eq 0 ]; then
  x_require_tools setpriv
  X_JOVIK_WRAPPER=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

x_session_start_x
app="$X_TMP/app"
# The ordinary user reaches the program's folder and its own runtime folder.
chmod 755 "$X_TMP"
mkdir -m 700 "$X_TMP/runtime"
[ "$(id -u)" -eq 0 ] && chown 65534:65534 "$X_TMP/runtime"

seed=("${X_DEFAULT_INI_LINES[@]/#tsunenitemae=1/tsunenitemae=0}")
printf '%s\r\n' "${seed[@]:0:17}" "[Mine]" "keep=1" "; a note" "${seed[@]:17}" >"$app/Jovik.ini"
sed 's/^tsunenitemae=0\r$/tsunenitemae=1\r/' "$app/Jovik.ini" >"$X_TMP/written.ini"
chmod 666 "$app/Jovik.ini"
inode=$(stat -c %i "$app/Jovik.ini")

x_start_jovik "$1"  # copies the program into the folder, so the folder is locked after it
chmod 555 "$app"
x_close_jovik
chmod 755 "$app"
cmp "$X_TMP/written.ini" "$app/Jovik.ini" || {
  diff <(tr -d '\r' <"$X_TMP/written.ini") <(tr -d '\r' <"$app/Jovik.ini") >&2
  x_fail "the close did not write Jovik.ini in the locked folder"
}
[ "$(stat -c %i "$app/Jovik.ini")" = "$inode" ] || x_fail "Jovik.ini was replaced, not rewritten"
seen=$(cd "$app" && ls -A | tr '\n' ' ')
[ "$seen" = "Jovik.ini jovik " ] || x_fail "the folder holds '$seen'"
echo "PASS: a folder that takes no new file gets Jovik.ini rewritten in place"
