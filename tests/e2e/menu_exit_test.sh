#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The right-click menu opens at the pointer on a right click over any of the main window's labels
# and on the Menu key, once per request; ファイル → 終了 ends the program at once and writes
# nothing: Jovik.ini stays byte for byte as it was, or absent, even after the main window was
# moved or keys were assigned in the settings window.
# Usage: menu_exit_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=x_menu.sh
source "$(dirname "$0")/x_menu.sh"

x_require_tools cmp od

# opened by (a client point of the main window, or "key") | 終了 chosen by (keys, or the mouse
# button) | Jovik.ini at start (seed or none) | change before the exit (move, settings or -)
cases=(
  "40,9|keys|seed|move"
  "200,9|1|none|move"
  "130,9|3|seed|settings"
  "key|keys|none|settings"
  "key|1|seed|-"
)

# Incomplete on purpose: any write of the settings would add keys to it.
seed() {
  printf '%s\r\n' "; written by hand" "[Jovik]" "tsunenitemae=1" "Form_Save=1" \
    "[Key]" "KeyAddMemo=77" >"$1"
}

open_menu() {
  if [ "$1" = key ]; then
    # Away from the main window: the menu opens at the pointer all the same.
    x_pointer_to 500 400
    x_open_menu_key
  else
    x_open_menu_click "${1%,*}" "${1#*,}"
  fi
}

x_session_start_x
for c in "${cases[@]}"; do
  IFS='|' read -r opener chooser file change <<<"$c"
  what="opened by $opener, 終了 by $chooser, file $file, change $change"
  rm -rf -- "$X_TMP/app" "$X_TMP/want.ini"
  mkdir -p "$X_TMP/app"
  ini="$X_TMP/app/Jovik.ini"
  if [ "$file" = seed ]; then
    seed "$ini"
    cp -- "$ini" "$X_TMP/want.ini"
  fi
  x_start_jovik "$1"

  case $change in
    move)
      timeout 5 wmctrl -i -r "$X_JOVIK_WINDOW" -e 0,420,30,-1,-1 || x_fail "wmctrl -e failed"
      x_expect_frame "$X_JOVIK_WINDOW" "419 10 248 39" "moved main window" ||
        x_fail "$what: the main window did not move"
      ;;
    settings)
      x_open_settings
      x_settings_key space Tab Tab a
      x_focus_jovik
      ;;
  esac

  # Escape closes the menu; nothing opens it a second time.
  open_menu "$opener"
  x_menu_keys Escape
  x_expect_no_menu_stays "$what: Escape"
  x_focus_jovik

  open_menu "$opener"
  if [ "$chooser" = keys ]; then
    x_menu_choose_keys 0 2
  else
    x_menu_choose_mouse "$chooser" 0 4 2 3
  fi
  x_expect_jovik_ends "ファイル → 終了 ($what)"

  if [ "$file" = seed ]; then
    if ! cmp -s "$X_TMP/want.ini" "$ini"; then
      od -c "$ini" >&2
      x_fail "$what: Jovik.ini changed by 終了"
    fi
  else
    [ -e "$ini" ] && { od -c "$ini" >&2; x_fail "$what: 終了 wrote Jovik.ini"; }
  fi
  left=$(find "$X_TMP/app" -mindepth 1 -printf '%f\n' | LC_ALL=C sort | tr '\n' ' ')
  expected="jovik "
  [ "$file" = seed ] && expected="Jovik.ini jovik "
  [ "$left" = "$expected" ] || x_fail "$what: the program's folder holds $left"
  echo "ok: $what: the program ended, Jovik.ini as it was"
done
echo "PASS: 終了 ends the program without writing the settings"
