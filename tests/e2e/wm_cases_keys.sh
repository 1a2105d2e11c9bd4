# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Cases of the window-manager table: the main window takes the calculator's keys and keeps its
# one-line size.

# 1 2 + 3 Enter, then Ctrl+C: the result reaches the clipboard, so every key arrived.
wm_case_main_window_takes_keys() {
  x_start_jovik "$1"
  x_key 1 2
  x_keycode 86
  x_key 3 Return ctrl+c
  x_expect_clipboard 15 || exit 1
}

# The client area stays 246 x 18 pixels (3690 x 270 twips), as its size hints ask, also once
# the manager has framed it.
wm_case_main_window_keeps_its_size() {
  x_start_jovik "$1"
  x_wm_sync "$X_JOVIK_WINDOW"
  x_wait 5 "the main window at 246 x 18" x_client_size_is "$X_JOVIK_WINDOW" "246 18" ||
    x_fail "the main window's client is $X__SEEN, not 246 x 18"
}
