#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The settings window opens at the centre of the screen, its outer frame (title bar included)
# centred, with a client of 167 x 172; closed after it was moved, it opens at the centre again.
# Usage: settings_window_place_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=x_menu.sh
source "$(dirname "$0")/x_menu.sh"

x_session_start_x
info=$(timeout 5 xwininfo -root) || x_fail "xwininfo -root failed"
screen_w=$(sed -n 's/^ *Width: *\([0-9]*\)$/\1/p' <<<"$info")
screen_h=$(sed -n 's/^ *Height: *\([0-9]*\)$/\1/p' <<<"$info")

x__settings_centred() {
  local l t w h
  X__SEEN=$(x_frame_geometry "$X_SETTINGS_WINDOW") || { X__SEEN="no frame"; return 1; }
  read -r l t w h <<<"$X__SEEN"
  # Within a pixel of the middle either way, as odd sizes cannot be centred exactly.
  (( (2 * l + w - screen_w) ** 2 <= 4 && (2 * t + h - screen_h) ** 2 <= 4 ))
}

# A misplaced window fails the test at the end, so that the second opening is seen too.
misplaced=0
expect_centred() {
  local cw ch
  read -r _ _ cw ch <<<"$(x_client_geometry "$X_SETTINGS_WINDOW")"
  [ "$cw x $ch" = "167 x 172" ] || x_fail "$1: settings window client $cw x $ch, expected 167 x 172"
  if x_wait 3 "the settings window at the centre" x__settings_centred; then
    echo "ok: $1: the settings window is centred"
  else
    echo "FAIL: $1: settings window frame at $X__SEEN (left top width height)," \
      "not centred on the ${screen_w}x$screen_h screen" >&2
    misplaced=1
  fi
}

x_start_jovik "$1"
x_open_settings
expect_centred "first opening"

timeout 5 wmctrl -i -r "$X_SETTINGS_WINDOW" -e 0,50,400,-1,-1 || x_fail "wmctrl -e failed"
x_wait 5 "the settings window to move" eval '! x__settings_centred' ||
  x_fail "the settings window did not move away from the centre"
timeout 5 wmctrl -i -c "$X_SETTINGS_WINDOW" || x_fail "wmctrl could not close the settings window"
x_wait_hidden "$X_SETTINGS_TITLE" || x_fail "the settings window did not close"
x_focus_jovik
x_open_settings
expect_centred "opening after a move and a close"
x_close_jovik
[ "$misplaced" = 0 ] || exit 1
echo "PASS: the settings window opens at the centre of the screen"
