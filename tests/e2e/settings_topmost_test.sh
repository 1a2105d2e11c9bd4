#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tsunenitemae in Jovik.ini: -1 keeps the main window above the others (_NET_WM_STATE_ABOVE,
# still above windows raised later) and is written back as -1, so it holds over restarts; any
# other value, or none, puts the main window at the bottom of the stacking order at start,
# behind a window that was there before it, and is written back as 1.
# Usage: settings_topmost_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

x_require_tools xmessage

# value in the file (- for no file) | kept above | value written at the close
cases=(
  "-1|yes|-1"
  "0|no|1"
  "2|no|1"
  "1|no|1"
  "-|no|1"
)

# below A B: true when window A stands below window B in the stacking order.
below() {
  local a=$1 b=$2 id seen_a=0 order
  order=$(x_stacking) || return 1
  X__SEEN=$order
  for id in $order; do
    [ "$id" = "$a" ] && seen_a=1
    [ "$id" = "$b" ] && return $((1 - seen_a))
  done
  return 1
}

# check_stacking yes|no: where the main window stands against the other program's window and
# against the calculation history, each raised after the main window was shown.
check_stacking() {
  local above=$1 hist
  if [ "$above" = yes ]; then
    x_wait 5 "_NET_WM_STATE_ABOVE on the main window" x__main_above ||
      x_fail "main window not kept above: _NET_WM_STATE $X__SEEN"
    below "$other" "$X_JOVIK_WINDOW" ||
      x_fail "main window $X_JOVIK_WINDOW not above window $other: stacking $X__SEEN"
  else
    x_wait 5 "the main window at the bottom" x__main_at_bottom ||
      x_fail "main window $X_JOVIK_WINDOW not at the bottom at start: stacking $X__SEEN"
  fi
  x_key k
  x_wait_visible "Jovik - 計算履歴" || x_fail "K did not show the calculation history"
  hist=$X_FOUND_WINDOW
  timeout 5 xdotool windowraise "$hist" || x_fail "could not raise the history window"
  timeout 5 xdotool windowraise "$other" || x_fail "could not raise window $other"
  # Both raises are handled once the manager has answered a later request.
  x_wm_sync "$other"
  below "$hist" "$other" || x_fail "raising window $other did not put it above $hist: stacking $X__SEEN"
  if [ "$above" = yes ]; then
    x__main_above || x_fail "ABOVE lost after other windows were raised: $X__SEEN"
    below "$hist" "$X_JOVIK_WINDOW" ||
      x_fail "main window $X_JOVIK_WINDOW not above the raised history window $hist: stacking $X__SEEN"
    below "$other" "$X_JOVIK_WINDOW" ||
      x_fail "main window $X_JOVIK_WINDOW not above the raised window $other: stacking $X__SEEN"
  else
    x__main_above && x_fail "main window kept above: _NET_WM_STATE $X__SEEN"
    below "$X_JOVIK_WINDOW" "$hist" ||
      x_fail "main window $X_JOVIK_WINDOW above the raised history window $hist: stacking $X__SEEN"
  fi
  x_key k
  x_wait_hidden "Jovik - 計算履歴" || x_fail "K did not hide the calculation history"
}

x_session_start_x
ini="$X_TMP/app/Jovik.ini"

x_start_other_window

for c in "${cases[@]}"; do
  IFS='|' read -r value above written <<<"$c"
  rm -f -- "$ini"
  [ "$value" = - ] || printf '[Jovik]\r\ntsunenitemae=%s\r\n' "$value" >"$ini"
  x_start_jovik "$1"
  check_stacking "$above"
  x_close_jovik
  got=$(x_ini_get "$ini" Jovik tsunenitemae) || got="(absent)"
  [ "$got" = "$written" ] || x_fail "tsunenitemae=$value: written back as $got, expected $written"

  # The written value must give the same stacking at the next start and be written again.
  x_start_jovik "$1"
  check_stacking "$above"
  x_close_jovik
  got=$(x_ini_get "$ini" Jovik tsunenitemae) || got="(absent)"
  [ "$got" = "$written" ] || x_fail "tsunenitemae=$value: after a restart written as $got"
  echo "ok: tsunenitemae=$value: above=$above, written back as $written over a restart"
done
echo "PASS: stacking order read, applied and written back"
