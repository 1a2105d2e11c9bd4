#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A program installed where its user may not write (as /usr/bin is for an ordinary user),
# started from another directory: the memo file goes to ~/.local/share/jovik and the settings
# to ~/.config/jovik, both folders made with mode 0700, the next start reads its window place
# back from there and nothing is written beside the program. With XDG_CONFIG_HOME and
# XDG_DATA_HOME set the files go there instead. When even the home cannot take them, standard
# error says so once for the memos and once for the settings, with the path and the reason.
# The program runs as nobody through setpriv when the test runs as root, who writes anywhere.
# Usage: files_user_folders_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
: "${X_SESSION_LIMIT:=150}"
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
x_require_tools cmp od stat find
program=$1

as_user=()
if [ "$(id -u)" -eq 0 ]; then
  x_require_tools setpriv
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
# mine FOLDER...: made for the user the program runs as.
mine() {
  mkdir -p -- "$@"
  [ "$(id -u)" -eq 0 ] && chown 65534:65534 -- "$@"
  return 0
}

x_session_start_x
chmod 755 "$X_TMP"
chmod 700 "$X_TMP/runtime"
mine "$X_TMP/runtime" "$X_TMP/cwd"
# An install: PREFIX/bin/jovik, the folder not the user's to write.
bin="$X_TMP/prefix/bin"
mkdir -p "$bin"
cp -- "$1" "$bin/jovik" || x_fail "could not copy $1"
chmod 555 "$bin"
home="$X_TMP/home"
mine "$home" "$X_TMP/xdg"

# start_installed VARIABLE=VALUE...: starts the installed program from another directory with
# only the given HOME and XDG variables (the ./jovik that x_start_jovik adds is ignored).
start_installed() {
  # shellcheck disable=SC2016 # expanded by the inner shell
  X_JOVIK_WRAPPER=("${as_user[@]}" env -u HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME "$@"
    sh -c 'cd "$1" && exec "$0"' "$bin/jovik" "$X_TMP/cwd")
  x_start_jovik "$program"
}
x__size_is() { [ "$(stat -c %s "$1" 2>/dev/null)" = "$2" ]; }
# expect_memos FILE: the memo file gets the line of one save of 12.
expect_memos() {
  x_wait 10 "$1" x__size_is "$1" 7 || true
  [ "$(od -An -c "$1" 2>/dev/null | tr -s ' ')" = " [ 1 2 ] \r \n" ] ||
    x_fail "$1 holds: $(od -c "$1" 2>&1)"
}
expect_mode_700() {
  local f
  for f in "$@"; do
    [ "$(stat -c %a "$f")" = 700 ] || x_fail "$f has mode $(stat -c %a "$f"), not 700"
  done
}
expect_nothing_beside() {
  local seen
  seen=$(find "$bin" -mindepth 1 -printf '%f ')
  [ "$seen" = "jovik " ] || x_fail "$1: the program's folder holds $seen"
}
expect_not_said() {
  ! grep -q 'not saved' "$X_TMP/jovik.log" || x_fail "$1: $(cat "$X_TMP/jovik.log")"
}

# The home's XDG defaults.
start_installed HOME="$home"
timeout 5 wmctrl -i -r "$X_JOVIK_WINDOW" -e 0,420,30,-1,-1 || x_fail "wmctrl -e failed"
x_expect_frame "$X_JOVIK_WINDOW" "419 10 248 39" "moved main window" ||
  x_fail "the main window did not move"
x_focus_jovik
x_key 1 2 Return m ctrl+s
expect_memos "$home/.local/share/jovik/JVKmemo.txt"
x_close_jovik
ini="$home/.config/jovik/Jovik.ini"
left=$(x_ini_get "$ini" Jovik Main_Left) || x_fail "no Main_Left in $ini"
[ "$left" = 6285 ] || x_fail "Main_Left is $left, not 6285"
expect_mode_700 "$home/.config" "$home/.config/jovik" "$home/.local" "$home/.local/share" \
  "$home/.local/share/jovik"
expect_nothing_beside "the first run"
expect_not_said "the first run"
echo "ok: the memos and settings went to the home's XDG folders, made with mode 0700"

start_installed HOME="$home"
x_expect_frame "$X_JOVIK_WINDOW" "419 10 248 39" "main window after the restart" ||
  x_fail "the restart did not read the place back from $ini"
x_close_jovik
echo "ok: the next start read the window place from ~/.config/jovik"

# XDG_CONFIG_HOME and XDG_DATA_HOME set elsewhere.
cp -- "$ini" "$X_TMP/ini.before"
start_installed HOME="$home" XDG_CONFIG_HOME="$X_TMP/xdg/config" XDG_DATA_HOME="$X_TMP/xdg/data"
x_key 1 2 Return m ctrl+s
expect_memos "$X_TMP/xdg/data/jovik/JVKmemo.txt"
x_close_jovik
[ -s "$X_TMP/xdg/config/jovik/Jovik.ini" ] || x_fail "no Jovik.ini in XDG_CONFIG_HOME/jovik"
cmp -s "$ini" "$X_TMP/ini.before" || x_fail "the settings in ~/.config changed"
expect_memos "$home/.local/share/jovik/JVKmemo.txt"  # still the one line of the first run
expect_nothing_beside "the run with XDG folders set"
expect_not_said "the run with XDG folders set"
echo "ok: XDG_CONFIG_HOME and XDG_DATA_HOME take the files"

# A home the user may not write either: nothing can be saved, and standard error says so.
locked="$X_TMP/locked-home"
mkdir -m 555 "$locked"
start_installed HOME="$locked"
x_key 1 2 Return m ctrl+s ctrl+s
x_sync_jovik "two memo saves"
x_close_jovik
reason="Permission denied"
for what in "memos were not saved to $locked/.local/share/jovik/JVKmemo.txt: $reason" \
  "settings were not saved to $locked/.config/jovik/Jovik.ini: $reason"; do
  said=$(grep -cF -- "jovik: the $what" "$X_TMP/jovik.log")
  [ "$said" = 1 ] || x_fail "standard error said '$what' $said times: $(cat "$X_TMP/jovik.log")"
done
[ -z "$(find "$locked" -mindepth 1)" ] || x_fail "something was written in the locked home"
expect_nothing_beside "the run with a locked home"
echo "PASS: an install the user may not write keeps its files in the user's folders"
