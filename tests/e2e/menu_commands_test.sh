#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Commands chosen in the right-click menu, by keys and by clicks of either mouse button on the
# item: 計算結果をコピー puts the result on the clipboard, 計算結果をメモ notes it, 新規 starts
# afresh, 計算履歴 shows and hides the calculation history.
# Usage: menu_commands_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=x_menu.sh
source "$(dirname "$0")/x_menu.sh"

# Items per submenu: ファイル, 編集, 表示, 設定.
sizes=(3 7 3 1)

# keys typed first | what they must give | submenu | item | chosen by (keys, or a mouse
# button) | what the choice must give. What: clip:TEXT (the clipboard), caption:TEXT (the main
# window's title), shown:TITLE or hidden:TITLE (a window of the program), - (nothing to check).
cases=(
  "1 2 Return|-|1|1|keys|clip:12"
  "3 4 Return|-|1|1|1|clip:34"
  "5 6 Return|-|1|1|3|clip:56"
  "8 Return|caption:Jovik|1|0|keys|caption:Jovik [8]"
  "9 Return|caption:Jovik|1|0|3|caption:Jovik [9]"
  "7 Return m|caption:Jovik [7]|0|0|keys|caption:Jovik"
  "7 Return m|caption:Jovik [7]|0|0|1|caption:Jovik"
  "-|hidden:Jovik - 計算履歴|2|2|keys|shown:Jovik - 計算履歴"
  "k|shown:Jovik - 計算履歴|2|2|3|hidden:Jovik - 計算履歴"
)

expect() {
  case $1 in
    -) ;;
    clip:*) x_expect_clipboard "${1#*:}" || x_fail "$2: clipboard not as expected" ;;
    caption:*) x_expect_caption "${1#*:}" || x_fail "$2: caption not as expected" ;;
    shown:*) x_wait_visible "${1#*:}" || x_fail "$2: '${1#*:}' not shown" ;;
    hidden:*) x_wait_hidden "${1#*:}" || x_fail "$2: '${1#*:}' shown" ;;
    *) x_fail "unknown check $1" ;;
  esac
}

# choose TOP ITEM HOW: opens the menu by a right click and chooses the item.
choose() {
  x_open_menu_click 60 9
  if [ "$3" = keys ]; then
    x_menu_choose_keys "$1" "$2"
  else
    x_menu_choose_mouse "$3" "$1" 4 "$2" "${sizes[$1]}"
  fi
  x_wait_menu_count 0 || x_fail "the menu stayed open after the choice"
}

x_session_start_x
for c in "${cases[@]}"; do
  IFS='|' read -r keys before top item how after <<<"$c"
  what="item $item of submenu $top by $how after '$keys'"
  rm -rf -- "$X_TMP/app"
  mkdir -p "$X_TMP/app"
  x_start_jovik "$1"
  # shellcheck disable=SC2086 # keys, split
  [ "$keys" = - ] || x_key $keys
  expect "$before" "$what, before the menu"
  choose "$top" "$item" "$how"
  expect "$after" "$what"
  # The keyboard is back with the main window once the menu has closed.
  x_wait 5 "the focus back in the main window" x__jovik_has_focus ||
    x_fail "$what: the main window lost the focus"
  x_key 2 Return ctrl+c
  x_expect_clipboard 2 || x_fail "$what: typing after the menu closed did not reach the entry"
  x_close_jovik
  echo "ok: $what: $after"
done
echo "PASS: menu commands chosen by keys and by either mouse button"
