#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SIGTERM, SIGHUP and SIGINT (a kill, a logout, Ctrl+C) save the settings as closing the main
# window does, and the program ends with status 0: the main window, moved away from its
# default place, is at its new place in Jovik.ini. A signal the program was started with
# ignored (nohup) leaves it running.
# Usage: session_end_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

x_require_tools env

# signal | the signals the program starts with ignored
cases=("TERM|" "HUP|" "INT|" "TERM|HUP")

# x_start_jovik starts the program as a background job, which ignores SIGINT; a starter of
# our own puts every signal back to its default first (and ignores the listed ones), as a
# desktop's launcher or a terminal does.
start_with_signals() {
  local ignored=$1
  mkdir -p "$X_TMP/app"
  cp -- "$JOVIK" "$X_TMP/app/jovik-bin" || x_fail "could not copy $JOVIK"
  # exec all the way, so the program keeps the starter's pid.
  printf '#!/bin/bash\nexec env --default-signal=TERM,HUP,INT %s ./jovik-bin\n' \
    "${ignored:+--ignore-signal=$ignored}" >"$X_TMP/starter"
  chmod +x "$X_TMP/starter"
  x_start_jovik "$X_TMP/starter"
}

JOVIK=$1
x_session_start_x
for c in "${cases[@]}"; do
  IFS='|' read -r signal ignored <<<"$c"
  what="SIG$signal${ignored:+ with SIG$ignored ignored at start}"
  rm -rf -- "$X_TMP/app"
  start_with_signals "$ignored"
  timeout 5 wmctrl -i -r "$X_JOVIK_WINDOW" -e 0,420,30,-1,-1 || x_fail "wmctrl -e failed"
  x_expect_frame "$X_JOVIK_WINDOW" "419 10 248 39" "moved main window" ||
    x_fail "$what: the main window did not move"
  ini="$X_TMP/app/Jovik.ini"

  if [ -n "$ignored" ]; then
    kill "-$ignored" "$X_JOVIK_PID"
    x_focus_jovik
    # The program answers a key after the signal, so the signal has been delivered.
    x_key 7 Return ctrl+c
    x_expect_clipboard 7 || x_fail "$what: the program did not answer after SIG$ignored"
    [ -e "$ini" ] && x_fail "$what: the ignored SIG$ignored wrote Jovik.ini"
    echo "ok: $what: SIG$ignored ignored, the program runs on"
  fi

  kill "-$signal" "$X_JOVIK_PID"
  x_wait 10 "jovik to end after SIG$signal" x__jovik_ended ||
    x_fail "$what: jovik still runs 10 s after the signal"
  rc=0
  wait "$X_JOVIK_PID" 2>/dev/null || rc=$?
  x__untrack "$X_JOVIK_PID"
  [ "$rc" = 0 ] || x_fail "$what: jovik ended with status $rc"
  [ -e "$ini" ] || x_fail "$what: no Jovik.ini was written"
  left=$(x_ini_get "$ini" Jovik Main_Left) || x_fail "$what: no Main_Left in Jovik.ini"
  top=$(x_ini_get "$ini" Jovik Main_Top) || x_fail "$what: no Main_Top in Jovik.ini"
  # 419, 10 pixels at 15 twips each.
  [ "$left $top" = "6285 150" ] || x_fail "$what: Main_Left, Main_Top $left $top, not 6285 150"
  keys=$(grep -c '=' "$ini")
  [ "$keys" = 21 ] || x_fail "$what: Jovik.ini holds $keys keys, not 21"
  echo "ok: $what: settings saved, status 0"
done
echo "PASS: the end of the session saves the settings once and ends the program"
