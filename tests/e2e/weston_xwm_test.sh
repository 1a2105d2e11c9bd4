#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# weston's XWayland window manager places every window itself, ignores the places a program
# asks for and draws a frame window with a drop shadow round it. There the program keeps the
# places and sizes of its Jovik.ini byte for byte through restarts, its main window keeps its
# one-line size and its tool windows get clients of their stored sizes, not what is left inside
# the shadow.
# Usage: weston_xwm_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
: "${X_SESSION_LIMIT:=90}"

# weston's XWayland takes the first free display: in a /tmp and network of the test's own it
# meets no other test's X server (see own_namespaces.sh).
X_NS_TOOLS=(weston Xwayland Xvfb xdotool xprop xwininfo cmp)
# shellcheck source-path=SCRIPTDIR source=own_namespaces.sh
source "$(dirname "$0")/own_namespaces.sh"
x_in_own_namespaces "$0" "$@"

# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
X_TMP=$(mktemp -d /tmp/jovik-e2e.XXXXXX) || x_fail "mktemp -d failed"
x__start_watchdog
mkdir -p -m 1777 /tmp/.X11-unix
mkdir -p -m 700 "$X_TMP/runtime"
mkdir -p "$X_TMP/home" "$X_TMP/app"
export HOME=$X_TMP/home XDG_RUNTIME_DIR=$X_TMP/runtime
x__start_session_bus
x_start_server
weston --backend=x11-backend.so --xwayland --width=1024 --height=768 --socket=jovik-weston \
  >"$X_TMP/weston.log" 2>&1 &
x_track $!
WESTON_PID=$!

xwayland_display() {
  x__alive "$WESTON_PID" || x_fail "weston exited (see weston.log)"
  local display
  display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$X_TMP/weston.log")
  [ -n "$display" ] && DISPLAY=$display timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK \
    >/dev/null 2>&1 || return 1
  export DISPLAY=$display
}
x_wait 30 "weston's XWayland display" xwayland_display || x_fail "weston did not start XWayland"
x_log "weston (pid $WESTON_PID), XWayland on $DISPLAY"

ini="$X_TMP/app/Jovik.ini"
# Every key, in the order the program writes them, so a save that keeps the places writes the
# same bytes.
printf '%s\r\n' "[Jovik]" "tsunenitemae=1" "Form_Save=1" "Main_Left=4500" "Main_Top=3000" \
  "History_Left=600" "History_Top=6000" "History_Width=1770" "History_Height=2940" \
  "Keisan_Left=9000" "Keisan_Top=4500" "Keisan_Width=2010" "Keisan_Height=2940" \
  "JVHel_Left=7500" "JVHel_Top=600" "JVHel_Width=2895" "JVHel_Height=3510" \
  "[Key]" "KeyAddMemo=77" "KeyRefMemo=82" "KeyViewMemo=72" "KeyViewHist=75" "KeyRefHist=73" \
  >"$ini"
cp "$ini" "$X_TMP/stored.ini"

# key | title | client size from the stored outer size
windows=(
  "h|Jovik - メモ履歴|118 196"
  "k|Jovik - 計算履歴|134 196"
  "F1|Jovik - 簡易ヘルプ|193 234"
)

# weston keeps no _NET_ACTIVE_WINDOW for these tests to wait on: the keys go to the main window
# itself.
start() {
  (cd "$X_TMP/app" && exec env -u QT_QPA_PLATFORM ./jovik >>"$X_TMP/jovik.log" 2>&1) &
  X_JOVIK_PID=$!
  x_track "$X_JOVIK_PID"
  x_wait 20 "Jovik's main window" x__find_jovik_window || x_fail "no visible window 'Jovik'"
}

cp -- "$1" "$X_TMP/app/jovik" || x_fail "could not copy $1"
for round in 1 2 3; do
  start
  x_wait 5 "the main window at 246 x 18" x_client_size_is "$X_JOVIK_WINDOW" "246 18" ||
    x_fail "start $round: the main window has a client of $X__SEEN, not 246 x 18"
  for c in "${windows[@]}"; do
    IFS='|' read -r key title size <<<"$c"
    timeout 5 xdotool key --window "$X_JOVIK_WINDOW" "$key" || x_fail "xdotool key $key failed"
    x_wait_visible "$title" || x_fail "start $round: $key did not show '$title'"
    x_wait 5 "'$title' at $size" x_client_size_is "$X_FOUND_WINDOW" "$size" ||
      x_fail "start $round: '$title' has a client of $X__SEEN, not $size"
  done
  kill -TERM "$X_JOVIK_PID"
  x_wait 10 "jovik to end after SIGTERM" x__jovik_ended || x_fail "jovik did not end on SIGTERM"
  wait "$X_JOVIK_PID" 2>/dev/null
  x__untrack "$X_JOVIK_PID"
  cmp -s "$X_TMP/stored.ini" "$ini" || {
    diff <(tr -d '\r' <"$X_TMP/stored.ini") <(tr -d '\r' <"$ini") >&2
    x_fail "start $round: the places in Jovik.ini changed"
  }
  echo "ok: start $round: tool windows at their stored sizes, Jovik.ini unchanged"
done
echo "PASS: under weston's window manager places and sizes are kept"
