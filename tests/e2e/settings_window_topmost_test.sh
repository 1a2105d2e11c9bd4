#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# 常に手前に表示 in the settings window: the check box shows the setting, Space toggles it, and
# nothing happens to the main window until the settings window is closed; the close then keeps
# the main window above the others (_NET_WM_STATE_ABOVE) when checked, or lowers it behind all
# other windows when unchecked. Closing the main window writes tsunenitemae as -1 or 1.
# Usage: settings_window_topmost_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=x_menu.sh
source "$(dirname "$0")/x_menu.sh"

x_require_tools xmessage

# tsunenitemae in the file at start (- no file) | keys in the settings window (- none) |
# kept above after its close | value written at the close of the main window
cases=(
  "-|space|yes|-1"
  "-1|space|no|1"
  "-1|-|yes|-1"
  "-|space space|no|1"
)

x__main_not_above() { x__main_above && return 1; [ -n "$X__SEEN" ]; }

x__main_on_top() {
  X__SEEN=$(x_stacking) || return 1
  local order=" $X__SEEN"
  [ "${order##* "$X_JOVIK_WINDOW" }" = "" ]
}

x_session_start_x
x_start_other_window

for c in "${cases[@]}"; do
  IFS='|' read -r value keys above written <<<"$c"
  what="tsunenitemae $value, keys '$keys'"
  rm -rf -- "$X_TMP/app"
  mkdir -p "$X_TMP/app"
  ini="$X_TMP/app/Jovik.ini"
  [ "$value" = - ] || printf '[Jovik]\r\ntsunenitemae=%s\r\n' "$value" >"$ini"
  x_start_jovik "$1"
  if [ "$value" = -1 ]; then
    x_wait 5 "ABOVE at start" x__main_above || x_fail "$what: not kept above at start: $X__SEEN"
  else
    x_wait 5 "no ABOVE at start" x__main_not_above || x_fail "$what: kept above at start: $X__SEEN"
  fi

  x_open_settings
  before=$(timeout 5 xprop -id "$X_JOVIK_WINDOW" _NET_WM_STATE 2>/dev/null)
  # shellcheck disable=SC2086 # keys, split
  [ "$keys" = - ] || x_settings_key $keys
  # The program handles its events in order: once a right click on the main window has
  # opened the menu, it has handled the keys and sent any request of its own to the window
  # manager, which has handled that once it has answered a later request.
  x_open_menu_click 40 9
  x_menu_keys Escape
  x_wait_menu_count 0 || x_fail "$what: Escape did not close the menu"
  x_wm_sync "$other"
  # The setting acts only at the close of the settings window.
  now=$(timeout 5 xprop -id "$X_JOVIK_WINDOW" _NET_WM_STATE 2>/dev/null)
  [ "$now" = "$before" ] || x_fail "$what: the keys changed the main window's state: $now, was $before"

  # Off the bottom before the close, so that a lowering at the close shows.
  timeout 5 xdotool windowraise "$X_JOVIK_WINDOW" || x_fail "could not raise the main window"
  x_wait 5 "the main window off the bottom" eval '! x__main_at_bottom' ||
    x_fail "$what: the raised main window stays at the bottom: $X__SEEN"
  timeout 5 wmctrl -i -c "$X_SETTINGS_WINDOW" || x_fail "wmctrl could not close the settings window"
  x_wait_hidden "$X_SETTINGS_TITLE" || x_fail "$what: the settings window did not close"
  if [ "$above" = yes ]; then
    x_wait 5 "ABOVE on the main window" x__main_above ||
      x_fail "$what: not kept above after the settings window closed: $X__SEEN"
    timeout 5 xdotool windowraise "$other" || x_fail "could not raise window $other"
    x_wm_sync "$other"
    x__main_on_top || x_fail "$what: main window not above the raised window $other: $X__SEEN"
  else
    x_wait 5 "no ABOVE on the main window" x__main_not_above ||
      x_fail "$what: still kept above after the settings window closed: $X__SEEN"
    x_wait 5 "the main window at the bottom" x__main_at_bottom ||
      x_fail "$what: main window $X_JOVIK_WINDOW not at the bottom: stacking $X__SEEN"
  fi

  x_close_jovik
  got=$(x_ini_get "$ini" Jovik tsunenitemae) || got="(absent)"
  [ "$got" = "$written" ] || x_fail "$what: tsunenitemae written as $got, expected $written"
  echo "ok: $what: above=$above after the settings window closed, written as $written"
done
echo "PASS: 常に手前に表示 applied when the settings window closes and written at the end"
