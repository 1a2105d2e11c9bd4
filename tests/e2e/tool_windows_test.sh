#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# K, H and F1 show the calculation history, the memo history and the help window without taking
# the keyboard focus: a digit typed right after still reaches the entry. The same key hides the
# window again, and a close request to a tool window only hides it.
# Usage: tool_windows_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

# key | window title | digit typed right after the key
cases=(
  "k|Jovik - 計算履歴|7"
  "h|Jovik - メモ履歴|8"
  "F1|Jovik - 簡易ヘルプ|9"
)

x_session_start_x
x_start_jovik "$1"

for c in "${cases[@]}"; do
  IFS='|' read -r key title digit <<<"$c"
  # The digit goes in the same xdotool call, so it arrives while the window is being shown.
  x_key "$key" "$digit" Return ctrl+c
  x_wait_visible "$title" || x_fail "$key did not show '$title'"
  x_expect_clipboard "$digit" || x_fail "the digit typed after $key did not reach the entry"
  # Showing may hand the focus around late: once the manager has handled the map (its answer
  # to a later request) and the program the events of the map (the keys after them), the
  # focus must still be in the main window.
  x_wm_sync "$X_FOUND_WINDOW"
  x_key 2 Return ctrl+c
  x_expect_clipboard 2 || x_fail "typing after '$title' was shown did not reach the entry"
  x_wm_sync "$X_FOUND_WINDOW"
  x__jovik_has_focus || x_fail "showing '$title' took the focus from the main window"

  x_key "$key"
  x_wait_hidden "$title" || x_fail "a second $key did not hide '$title'"
  x_key "$key"
  x_wait_visible "$title" || x_fail "a third $key did not show '$title' again"
  shown=$X_FOUND_WINDOW

  # The window manager's close (the close button) hides the window; the program goes on.
  timeout 5 wmctrl -i -c "$shown" || x_fail "wmctrl could not close '$title'"
  x_wait_hidden "$title" || x_fail "a close request did not hide '$title'"
  x__alive "$X_JOVIK_PID" || x_fail "closing '$title' ended the program"
  x__jovik_has_focus || { x_log "note: focus moved when '$title' was closed"; x_focus_jovik; }
  x_key "$key"
  x_wait_visible "$title" || x_fail "$key did not show '$title' after it was closed"
  [ "$X_FOUND_WINDOW" = "$shown" ] || x_log "note: '$title' came back as a new X window"
  x_key "$digit" Return ctrl+c
  x_expect_clipboard "$digit" || x_fail "typing after '$title' came back did not reach the entry"
  x_key "$key"
  x_wait_hidden "$title" || x_fail "$key did not hide '$title' at the end"
  echo "ok: $key toggles '$title', focus stays in the main window"
done
echo "PASS: tool windows shown and hidden by K, H, F1 without taking the focus"
