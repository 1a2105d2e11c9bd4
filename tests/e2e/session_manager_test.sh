#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The X session manager's end (a logout) saves the settings as closing the main window does,
# as soon as the manager asks the program to save, and the program ends with status 0: under
# a session manager of the test's own, Jovik.ini then holds the main window's new place. The
# manager either tells the program to die after the save, or leaves the end to it (as one that
# ends the display next does).
# Usage: session_manager_test.sh PATH_TO_JOVIK PATH_TO_SESSION_MANAGER
set -u
[ $# -eq 2 ] || { echo "usage: $0 PATH_TO_JOVIK PATH_TO_SESSION_MANAGER" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

sm_said() { grep -qx "$1" "$X_TMP/sm.out" 2>/dev/null; }
sm_has_address() { [ -s "$X_TMP/sm.out" ]; }
sm_ended() { ! x__alive "$sm"; }

# options of the session manager
cases=("" "--no-die")

x_session_start_x
for options in "${cases[@]}"; do
  what="session manager ${options:-telling it to die}"
  rm -rf -- "$X_TMP/app" "$X_TMP/sm.out"
  mkdir -p "$X_TMP/app"
  # shellcheck disable=SC2086 # no options or one
  "$2" $options >"$X_TMP/sm.out" 2>>"$X_TMP/sm.log" &
  sm=$!
  x_track "$sm"
  x_wait 10 "the session manager's address" sm_has_address || x_fail "no session manager"
  address=$(head -n 1 "$X_TMP/sm.out")

  # x_start_jovik runs the program without SESSION_MANAGER: a starter puts it back.
  cp -- "$1" "$X_TMP/app/jovik-bin" || x_fail "could not copy $1"
  printf '#!/bin/bash\nexport SESSION_MANAGER=%q\nexec ./jovik-bin\n' "$address" >"$X_TMP/starter"
  chmod +x "$X_TMP/starter"
  x_start_jovik "$X_TMP/starter"
  x_wait 10 "the program to register" sm_said registered ||
    x_fail "$what: the program did not register with the session manager"
  timeout 5 wmctrl -i -r "$X_JOVIK_WINDOW" -e 0,420,30,-1,-1 || x_fail "wmctrl -e failed"
  x_expect_frame "$X_JOVIK_WINDOW" "419 10 248 39" "moved main window" ||
    x_fail "$what: the main window did not move"

  kill -USR1 "$sm"
  x_wait 10 "jovik to end with the session" x__jovik_ended ||
    x_fail "$what: jovik still runs 10 s after the session ended"
  rc=0
  wait "$X_JOVIK_PID" 2>/dev/null || rc=$?
  x__untrack "$X_JOVIK_PID"
  x_log "session manager: $(tr '\n' ' ' <"$X_TMP/sm.out")"
  [ "$rc" = 0 ] || x_fail "$what: jovik ended with status $rc"
  ini="$X_TMP/app/Jovik.ini"
  [ -e "$ini" ] || x_fail "$what: the end of the session wrote no Jovik.ini"
  left=$(x_ini_get "$ini" Jovik Main_Left) || x_fail "$what: no Main_Left in Jovik.ini"
  [ "$left" = 6285 ] || x_fail "$what: Main_Left is $left, not 6285"
  x_wait 10 "the session manager to end" sm_ended ||
    x_fail "$what: the session manager did not end"
  wait "$sm" 2>/dev/null
  x__untrack "$sm"
  echo "ok: $what: settings saved, status 0"
done
echo "PASS: the session manager's end saves the settings and ends the program"
