#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A program folder whose name is not valid UTF-8 (the Shift_JIS bytes 8C 76 8E 5A, as an
# archive from another system unpacks it) still holds the program's files: a memo save and
# the close write JVKmemo.txt and Jovik.ini there, the next start reads its place back from
# there, and nothing is written at the root in its place.
# Usage: program_folder_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

x_require_tools cmp od stat

# Files a wrong folder would put at the root, and how they stood before the test.
strays=(/Jovik.ini /JVKmemo.txt)
declare -A stray_before
for f in "${strays[@]}"; do stray_before[$f]=$(stat -c '%s %Y' -- "$f" 2>/dev/null || echo none); done
check_strays() {
  local f now
  for f in "${strays[@]}"; do
    now=$(stat -c '%s %Y' -- "$f" 2>/dev/null || echo none)
    if [ "$now" != "${stray_before[$f]}" ]; then
      [ "${stray_before[$f]}" = none ] && rm -f -- "$f"  # ours: do not leave it behind
      x_fail "$1: $f was written in place of the program's folder"
    fi
  done
}

x__size_is() { [ "$(stat -c %s "$1" 2>/dev/null)" = "$2" ]; }

x_session_start_x
# The helpers start the program in $X_TMP/app: there it is the folder with the Shift_JIS name.
folder="$X_TMP/"$'\x8c\x76\x8e\x5a'
mkdir -p -- "$folder"
rm -rf -- "$X_TMP/app"
ln -s -- "$folder" "$X_TMP/app"

x_start_jovik "$1"
timeout 5 wmctrl -i -r "$X_JOVIK_WINDOW" -e 0,420,30,-1,-1 || x_fail "wmctrl -e failed"
x_expect_frame "$X_JOVIK_WINDOW" "419 10 248 39" "moved main window" ||
  x_fail "the main window did not move"
x_focus_jovik
x_key 1 2 Return m ctrl+s
printf '[12] \r\n' >"$X_TMP/want.txt"
x_wait 5 "JVKmemo.txt in the folder" x__size_is "$folder/JVKmemo.txt" 7 || true
check_strays "the memo save"
cmp -s "$X_TMP/want.txt" "$folder/JVKmemo.txt" ||
  x_fail "JVKmemo.txt in the folder: $(od -c "$folder/JVKmemo.txt" 2>&1)"
echo "ok: the memo save wrote JVKmemo.txt in the Shift_JIS folder"

x_close_jovik
check_strays "the close"
[ -e "$folder/Jovik.ini" ] || x_fail "the close wrote no Jovik.ini in the folder"
left=$(x_ini_get "$folder/Jovik.ini" Jovik Main_Left) || x_fail "no Main_Left in Jovik.ini"
[ "$left" = 6285 ] || x_fail "Main_Left is $left, not 6285"
echo "ok: the close wrote Jovik.ini in the Shift_JIS folder"

x_start_jovik "$1"
x_expect_frame "$X_JOVIK_WINDOW" "419 10 248 39" "main window after the restart" ||
  x_fail "the restart did not read the place back from the folder"
x_close_jovik
check_strays "the second run"
left=$(find "$folder" -mindepth 1 -printf '%f\n' | LC_ALL=C sort | tr '\n' ' ')
[ "$left" = "JVKmemo.txt Jovik.ini jovik " ] || x_fail "the folder holds $left"
echo "PASS: the program's files stay in a folder whose name is not UTF-8"
