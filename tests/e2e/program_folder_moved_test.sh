#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program's folder renamed while the program runs: the next memo save and the close write
# JVKmemo.txt and Jovik.ini where the folder is now, and nothing at the old path. The folder
# deleted while the program runs: the saves cannot be made, and standard error says so once
# for the memos and once for the settings, with the path and the reason.
# Usage: program_folder_moved_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
x_require_tools cmp od stat

x__size_is() { [ "$(stat -c %s "$1" 2>/dev/null)" = "$2" ]; }
# expect_lines FILE COUNT: the memo file holds COUNT lines of a save of 12.
expect_lines() {
  local want="$X_TMP/want.txt" i
  : >"$want"
  for ((i = 0; i < $2; i++)); do printf '[12] \r\n' >>"$want"; done
  x_wait 10 "$1 to hold $2 lines" x__size_is "$1" $((7 * $2)) || true
  cmp -s "$want" "$1" || x_fail "$1 holds: $(od -c "$1" 2>&1)"
}

x_session_start_x
x_start_jovik "$1"
x_key 1 2 Return m ctrl+s
expect_lines "$X_TMP/app/JVKmemo.txt" 1
mv -- "$X_TMP/app" "$X_TMP/renamed"
x_key ctrl+s
expect_lines "$X_TMP/renamed/JVKmemo.txt" 2
x_close_jovik
[ -s "$X_TMP/renamed/Jovik.ini" ] || x_fail "the close wrote no Jovik.ini in the renamed folder"
[ ! -e "$X_TMP/app" ] || x_fail "the old path was made again: $(ls -A "$X_TMP/app")"
! grep -q 'not saved' "$X_TMP/jovik.log" || x_fail "said: $(cat "$X_TMP/jovik.log")"
echo "ok: after a rename the files went to the folder's new name"

x_start_jovik "$1"
x_key 1 2 Return m ctrl+s
expect_lines "$X_TMP/app/JVKmemo.txt" 1
rm -rf -- "$X_TMP/app"
x_key ctrl+s ctrl+s
x_sync_jovik "two memo saves into a deleted folder"
x_close_jovik
reason="No such file or directory"
for what in "memos were not saved to $X_TMP/app/JVKmemo.txt: $reason" \
  "settings were not saved to $X_TMP/app/Jovik.ini: $reason"; do
  said=$(grep -cF -- "jovik: the $what" "$X_TMP/jovik.log")
  [ "$said" = 1 ] || x_fail "standard error said '$what' $said times: $(cat "$X_TMP/jovik.log")"
done
[ ! -e "$X_TMP/app" ] || x_fail "the deleted folder was made again: $(ls -A "$X_TMP/app")"
echo "PASS: a renamed folder gets its files; a deleted one has standard error say what was lost"
