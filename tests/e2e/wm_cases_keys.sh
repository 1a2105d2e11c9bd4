# shellcheck shell=bash
# Cases of the window-manager table: the main window takes the calculator's keys.

# 1 2 + 3 Enter, then Ctrl+C: the result reaches the clipboard, so every key arrived.
wm_case_main_window_takes_keys() {
  x_start_jovik "$1"
  x_key 1 2
  x_keycode 86
  x_key 3 Return ctrl+c
  x_expect_clipboard 15 || exit 1
}
