#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Jovik.ini and JVKmemo.txt that the user may not write, in a folder the user may write (as a
# run under sudo leaves them: root's files, mode 0644, in the user's own folder; or files the
# user made read-only to freeze them): the files stay byte for byte as they were, nothing goes
# to the user's XDG folders instead, and standard error says once for the memos and once for
# the settings that they were not saved, with the path and the reason. As root the program
# runs as nobody through setpriv; otherwise the files are made read-only (0444).
# Usage: files_left_by_root_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
x_require_tools cmp stat find

x_session_start_x
app="$X_TMP/app"
home="$X_TMP/home"
mkdir -p "$home"
chmod 700 "$X_TMP/runtime"
printf '%s\r\n' "${X_DEFAULT_INI_LINES[@]}" >"$app/Jovik.ini"
printf '[1] \r\n' >"$app/JVKmemo.txt"
if [ "$(id -u)" -eq 0 ]; then
  x_require_tools setpriv
  chmod 755 "$X_TMP"
  chmod 644 "$app/Jovik.ini" "$app/JVKmemo.txt"  # root's own, as sudo leaves them
  chown 65534:65534 "$app" "$home" "$X_TMP/runtime"
  X_JOVIK_WRAPPER=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  chmod 444 "$app/Jovik.ini" "$app/JVKmemo.txt"
fi
X_JOVIK_WRAPPER+=(env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home")
inode=()
for f in Jovik.ini JVKmemo.txt; do
  cp -p -- "$app/$f" "$X_TMP/$f.before"
  inode+=("$(stat -c %i "$app/$f")")
done

x_start_jovik "$1"
x_key 1 2 Return m ctrl+s ctrl+s
x_sync_jovik "two memo saves"
x_close_jovik
i=0
for f in Jovik.ini JVKmemo.txt; do
  cmp -s "$X_TMP/$f.before" "$app/$f" || x_fail "$f changed"
  [ "$(stat -c %i "$app/$f")" = "${inode[i]}" ] || x_fail "$f was replaced by another file"
  i=$((i + 1))
done
seen=$(find "$app" -mindepth 1 -printf '%f\n' | LC_ALL=C sort | tr '\n' ' ')
[ "$seen" = "JVKmemo.txt Jovik.ini jovik " ] || x_fail "the folder holds '$seen'"
[ -z "$(find "$home" -mindepth 1)" ] || x_fail "written in the home: $(find "$home" -mindepth 1)"
note="Permission denied (the file is read-only to this user and is left as it is)"
for what in "memos were not saved to $app/JVKmemo.txt: $note" \
  "settings were not saved to $app/Jovik.ini: $note"; do
  said=$(grep -cF -- "jovik: the $what" "$X_TMP/jovik.log")
  [ "$said" = 1 ] || x_fail "standard error said '$what' $said times: $(cat "$X_TMP/jovik.log")"
done
echo "PASS: files the user may not write stay as they are, and standard error says so once each"
