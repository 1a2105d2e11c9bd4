#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A GNOME session on Wayland: mutter, headless, with its XWayland, typed into through mutter's
# remote-desktop keyboard as a real keyboard would. On XWayland the program takes its keys,
# shares the clipboard both ways with Wayland programs (wl-copy, wl-paste), comes up at its
# stored place, stays above another window and keeps its place at the close; with
# QT_QPA_PLATFORM=wayland (and "wayland;xcb") it still runs on XWayland. With no X display
# (DISPLAY unset) it runs natively on Wayland, computes, and leaves every place of its
# Jovik.ini byte for byte as it was while still writing its other settings.
# Usage: wayland_gnome_test.sh PATH_TO_JOVIK PATH_TO_MUTTER_KEYBOARD
set -u
[ $# -eq 2 ] || { echo "usage: $0 PATH_TO_JOVIK PATH_TO_MUTTER_KEYBOARD" >&2; exit 2; }
: "${X_SESSION_LIMIT:=150}"

# The compositor runs in mount, network and process namespaces of the test's own: its XWayland
# takes the first free display of a private /tmp, and with a network namespace of its own its
# abstract socket cannot meet another test's X server either; everything started inside ends
# with the test.
X_NS_TOOLS=(mutter Xwayland wl-copy wl-paste dbus-daemon xdotool xprop xwininfo wmctrl xmessage
  xclip xdpyinfo)
# shellcheck source-path=SCRIPTDIR source=own_namespaces.sh
source "$(dirname "$0")/own_namespaces.sh"
x_in_own_namespaces "$0" "$@"

# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
KEYBOARD=$2
[ -x "$KEYBOARD" ] || { echo "FAIL: no keyboard helper at '$KEYBOARD'" >&2; exit 1; }

X_TMP=$(mktemp -d /tmp/jovik-e2e.XXXXXX) || x_fail "mktemp -d failed"
x__start_watchdog
WL_NAME=jovik-wayland
RUNTIME=$X_TMP/runtime
mkdir -p -m 700 "$RUNTIME"
mkdir -p "$X_TMP/home" "$X_TMP/app"
# XWayland puts its sockets here; mutter refuses a folder that is not world-writable.
mkdir -p -m 1777 /tmp/.X11-unix
export HOME=$X_TMP/home XDG_RUNTIME_DIR=$RUNTIME XDG_CONFIG_HOME=$X_TMP/home/.config
export XDG_CACHE_HOME=$X_TMP/home/.cache
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY
x__start_session_bus

mutter --wayland --headless --virtual-monitor 1280x1024 --wayland-display "$WL_NAME" \
  >"$X_TMP/mutter.log" 2>&1 &
x_track $!
MUTTER_PID=$!

mutter_display() {
  x__alive "$MUTTER_PID" || x_fail "mutter exited (see mutter.log)"
  [ -S "$RUNTIME/$WL_NAME" ] || return 1
  local display auth
  display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\),.*/\1/p' "$X_TMP/mutter.log")
  auth=$(ls "$RUNTIME"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)
  [ -n "$display" ] && [ -n "$auth" ] || return 1
  DISPLAY=$display XAUTHORITY=$auth timeout 5 xdpyinfo >/dev/null 2>&1 || return 1
  X_DISPLAY=$display
  export DISPLAY=$display XAUTHORITY=$auth
}
x_wait 30 "mutter's Wayland socket and its XWayland display" mutter_display ||
  x_fail "mutter did not start with XWayland"
x_log "mutter (pid $MUTTER_PID) on Wayland $WL_NAME, XWayland $DISPLAY"

# --- The keyboard: mutter's remote-desktop session, one key a line ---------------------------
mkfifo "$X_TMP/keys.in" || x_fail "mkfifo failed"
"$KEYBOARD" <"$X_TMP/keys.in" >"$X_TMP/keys.out" 2>"$X_TMP/keyboard.log" &
x_track $!
KEYBOARD_PID=$!
exec 8>"$X_TMP/keys.in"
KEYS_SENT=0
keys_answered() {
  x__alive "$KEYBOARD_PID" || x_fail "the keyboard helper ended (see keyboard.log)"
  (($(grep -c '^ok$' "$X_TMP/keys.out") >= KEYS_SENT))
}
x_wait 10 "the remote-desktop keyboard" grep -q '^ready$' "$X_TMP/keys.out" ||
  x_fail "mutter's remote-desktop session did not start"

# wl_type KEY...: digits, Return, Escape, KP_Add, ctrl+c, ctrl+v; each taken by mutter in turn.
wl_type() {
  local k lines=()
  for k in "$@"; do
    case $k in
      [0-9]) lines+=("$(printf '0x%x' "'$k")") ;;
      Return) lines+=(0xff0d) ;;
      Escape) lines+=(0xff1b) ;;
      KP_Add) lines+=(0xffab) ;;
      ctrl+?) lines+=(+0xffe3 "$(printf '0x%x' "'${k#ctrl+}")" -0xffe3) ;;
      *) x_fail "wl_type: no keysym for '$k'" ;;
    esac
  done
  printf '%s\n' "${lines[@]}" >&8 || x_fail "the keyboard helper takes no more keys"
  KEYS_SENT=$((KEYS_SENT + ${#lines[@]}))
  x_wait 10 "mutter to take the keys $*" keys_answered || x_fail "mutter did not take the keys $*"
}

# --- The Wayland clipboard ---------------------------------------------------------------------
wl_clipboard_is() {
  X__SEEN=$(WAYLAND_DISPLAY=$WL_NAME timeout 5 wl-paste --no-newline 2>&1 && printf '.') ||
    return 1
  X__SEEN=${X__SEEN%.}
  [ "$X__SEEN" = "$1" ]
}
expect_wl_clipboard() {
  x_wait 10 "wl-paste to read $1" wl_clipboard_is "$1" ||
    x_fail "$2: wl-paste read $(printf '%q' "$X__SEEN"), expected $1"
  echo "ok: $2"
}

PLACES=(Main_Left Main_Top History_Left History_Top History_Width History_Height Keisan_Left
  Keisan_Top Keisan_Width Keisan_Height JVHel_Left JVHel_Top JVHel_Width JVHel_Height)
place_lines() { grep -aE "^($(IFS='|'; echo "${PLACES[*]}"))=" "$1"; }
INI=$X_TMP/app/Jovik.ini

expect_place_kept() {
  local left top
  left=$(x_ini_get "$INI" Jovik Main_Left) || left="(absent)"
  top=$(x_ini_get "$INI" Jovik Main_Top) || top="(absent)"
  [ "$left $top" = "3000 1500" ] ||
    x_fail "$1: Main_Left/Main_Top $left $top written, expected 3000 1500"
  echo "ok: $1: the place 3000,1500 twips is written back unchanged"
}

# A window takes keys once it is mapped and focused, and the first key of a new keyboard can
# be lost while XWayland takes its keymap: each try types a number of its own until one
# arrives whole.
TRIES=0
computes_typed_number() {
  x__alive "$X_JOVIK_PID" || x_fail "jovik ended (see jovik.log)"
  TRIES=$((TRIES + 1))
  local number=$((700 + TRIES % 100))
  wl_type Escape "${number:0:1}" "${number:1:1}" "${number:2:1}" Return ctrl+c
  x_wait 2 "the typed number $number" wl_clipboard_is "$number"
}

# --- On XWayland ---------------------------------------------------------------------------------
printf '[Jovik]\r\ntsunenitemae=-1\r\nForm_Save=1\r\nMain_Left=3000\r\nMain_Top=1500\r\n' >"$INI"
x_start_jovik "$1"
x_wait 30 "jovik to take keys on XWayland" computes_typed_number || x_fail "jovik took no keys"
wl_type Escape 1 2 KP_Add 3 Return ctrl+c
expect_wl_clipboard 15 "12 + 3 Enter Ctrl+C on XWayland: wl-paste reads 15"
x_expect_clipboard 15 || x_fail "xclip does not read 15"

# wl-copy takes the clipboard from a surface of its own once that gets the keyboard focus,
# which mutter may refuse a surface that appears right after keys went elsewhere: a copy that
# took nothing in three seconds gives way to a new one.
wl_copy_owns() {
  WAYLAND_DISPLAY=$WL_NAME wl-copy --foreground "$1" >>"$X_TMP/wl-copy.log" 2>&1 &
  x_track $!
  local pid=$!
  x_wait 3 "wl-copy to own the clipboard" wl_clipboard_is "$1" && return 0
  x__stop "$pid"
  x__untrack "$pid"
  return 1
}
x_wait 30 "a wl-copy that owns the clipboard" wl_copy_owns 42.5abc ||
  x_fail "wl-copy put nothing on the clipboard (wl-paste read $(printf '%q' "$X__SEEN"))"
wl_type Escape ctrl+v Return ctrl+c
expect_wl_clipboard 42.5 "wl-copy 42.5abc, Ctrl+V Enter Ctrl+C: the number came in and out"

read -r left top _ <<<"$(x_frame_geometry "$X_JOVIK_WINDOW")"
[ "$left $top" = "200 100" ] || x_fail "main window's frame at $left,$top, expected 200,100 (3000,1500 twips)"
echo "ok: the main window's frame comes up at its stored place 200,100"
x__main_above || x_fail "the main window is not above: _NET_WM_STATE $X__SEEN"
x_start_other_window
timeout 5 xdotool windowactivate --sync "$other" >/dev/null 2>&1 || x_log "xmessage not activated"
other_on_top_of_list() { X__SEEN=$(x_stacking) && [[ $X__SEEN == *"$other "* ]]; }
x_wait 10 "the other window in the stacking list" other_on_top_of_list || x_fail "no other window listed"
main_on_top() {
  X__SEEN=$(x_stacking) || return 1
  local ids
  read -r -a ids <<<"$X__SEEN"
  [ "${ids[-1]}" = "$X_JOVIK_WINDOW" ]
}
x_wm_sync_state() { x_wm_sync "$X_JOVIK_WINDOW"; }
X_WM=mutter x_wm_sync_state
main_on_top || x_fail "the main window is not the topmost after another window was activated: $X__SEEN"
echo "ok: the main window stays above an activated window"
x_close_jovik
expect_place_kept "closed on XWayland"

for platform in wayland "wayland;xcb"; do
  X_JOVIK_WRAPPER=(env "QT_QPA_PLATFORM=$platform")
  x_start_jovik "$1" # it must come up as an X window
  wl_type Escape 2 KP_Add 2 Return ctrl+c
  expect_wl_clipboard 4 "QT_QPA_PLATFORM=$platform with DISPLAY set: on XWayland, 2 + 2 gives 4"
  x_close_jovik
  expect_place_kept "QT_QPA_PLATFORM=$platform on XWayland"
done

# --- Natively on Wayland: no X display ----------------------------------------------------------
printf '%s\r\n' "[Jovik]" "tsunenitemae=1" "Form_Save=1" "Main_Left=3000" "Main_Top=1500" \
  "History_Left=15" "History_Top=570" "History_Width=1770" "History_Height=2940" \
  "Keisan_Left=1770" "Keisan_Top= 570" "Keisan_Width=2010" "Keisan_Height=2940" \
  "JVHel_Left=-45" "JVHel_Top=0" "JVHel_Width=2895" >"$INI"
place_lines "$INI" >"$X_TMP/places.before"
cp -- "$INI" "$X_TMP/ini.before"
# QT_QPA_PLATFORM=xcb alone asks for X only: without an X display that is the one-line error,
# not a native run.
rc=0
(cd "$X_TMP/app" && exec timeout -k 5 20 env -u DISPLAY -u XAUTHORITY QT_QPA_PLATFORM=xcb \
  WAYLAND_DISPLAY="$WL_NAME" ./jovik) >"$X_TMP/xcb-only.out" 2>"$X_TMP/xcb-only.err" || rc=$?
[ "$rc" = 1 ] && [ "$(wc -l <"$X_TMP/xcb-only.err")" = 1 ] &&
  grep -q 'DISPLAY is not set' "$X_TMP/xcb-only.err" ||
  x_fail "QT_QPA_PLATFORM=xcb without DISPLAY: status $rc, stderr: $(cat "$X_TMP/xcb-only.err")"
cmp -s "$INI" "$X_TMP/ini.before" || x_fail "QT_QPA_PLATFORM=xcb without DISPLAY wrote Jovik.ini"
echo "ok: QT_QPA_PLATFORM=xcb without DISPLAY: one line on standard error, status 1"
(
  cd "$X_TMP/app" &&
    exec env -u DISPLAY -u XAUTHORITY -u SESSION_MANAGER QT_QPA_PLATFORM=wayland \
      WAYLAND_DISPLAY="$WL_NAME" ./jovik >"$X_TMP/jovik.log" 2>&1
) &
X_JOVIK_PID=$!
x_track "$X_JOVIK_PID"
x_wait 30 "jovik to take keys natively on Wayland" computes_typed_number ||
  x_fail "jovik natively on Wayland took no keys"
wl_type Escape 1 2 KP_Add 3 Return ctrl+c
expect_wl_clipboard 15 "natively on Wayland, 12 + 3 Enter Ctrl+C gives 15"
# The end of the session (TERM) saves as closing the main window does.
kill -TERM "$X_JOVIK_PID"
x_wait 10 "jovik to end after TERM" x__jovik_ended || x_fail "jovik still runs after TERM"
rc=0
wait "$X_JOVIK_PID" || rc=$?
x__untrack "$X_JOVIK_PID"
[ "$rc" = 0 ] || x_fail "jovik ended with status $rc after TERM natively on Wayland"
x_ini_get "$INI" Key KeyAddMemo >/dev/null ||
  x_fail "natively on Wayland the other settings were not written ($(tr -d '\r' <"$INI"))"
place_lines "$INI" >"$X_TMP/places.after"
cmp -s "$X_TMP/places.before" "$X_TMP/places.after" || {
  diff "$X_TMP/places.before" "$X_TMP/places.after" >&2
  x_fail "natively on Wayland the places in Jovik.ini changed"
}
echo "ok: natively on Wayland the places stay byte for byte, the other settings are written"
echo "PASS: Jovik in a GNOME session on Wayland, on XWayland and natively"
