# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# A Japanese input method for end-to-end tests: a private session bus, fcitx5 with the mozc
# engine in Japanese (hiragana) mode, and the program started with Qt's fcitx module. Source it
# after x_session.sh.
#
#   x_im_require                # skips the test (77) without fcitx5, mozc or Qt's module
#   x_session_start_x
#   x_im_start                  # bus, fcitx5 + mozc, Japanese mode on and proved on
#   x_im_start_jovik BINARY     # the program as the input method's user, with the module
#
# mozc_server refuses to run as root, so when the test runs as root the bus, fcitx5, xterm and
# the program run as the user nobody, with a home of their own in the session's folder.

X_IM_DIR=""        # home and runtime folder of the input method's user
X_IM_RUN=()        # the prefix that runs a command as that user (empty: as ourselves)
X_IM_ENV=()        # env -i with what the input method and its clients need
X_IM_FCITX_PID=""
X_IM_TERM_WINDOW="" # the xterm in which Japanese mode was turned on

x_im_require() {
  x_require_tools fcitx5 dbus-daemon dbus-send xterm setpriv import md5sum
  local need plugin
  for need in /usr/lib/mozc/mozc_server /usr/share/fcitx5/addon/mozc.conf; do
    [ -e "$need" ] || { echo "SKIP: $need is missing (fcitx5-mozc)" >&2; exit 77; }
  done
  for plugin in /usr/lib/*/qt6/plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so; do
    [ -e "$plugin" ] && return 0
  done
  echo "SKIP: Qt 6's fcitx5 module is missing (fcitx5-frontend-qt6)" >&2
  exit 77
}

# x_im_as COMMAND...: runs COMMAND as the input method's user, in its environment. Started in
# the background as "(x_im_exec COMMAND...) &", $! is the PID of COMMAND itself.
x_im_as() { "${X_IM_RUN[@]}" "${X_IM_ENV[@]}" "$@"; }
x_im_exec() { exec "${X_IM_RUN[@]}" "${X_IM_ENV[@]}" "$@"; }

# Prints the input method's state for the focused client: 0 none, 1 off, 2 Japanese mode on.
x_im_state() {
  x_im_as timeout 5 dbus-send --session --print-reply --dest=org.fcitx.Fcitx5 /controller \
    org.fcitx.Fcitx.Controller1.State 2>/dev/null | sed -n 's/^ *int32 \([0-9]*\)$/\1/p'
}

x__im_state_is() {
  X__SEEN=$(x_im_state)
  [ "$X__SEEN" = "$1" ]
}

x__im_files() {
  local config=$X_IM_DIR/home/.config/fcitx5
  mkdir -p "$config" "$X_IM_DIR/runtime"
  chmod 700 "$X_IM_DIR/runtime"
  # keyboard-jp and mozc in one group, mozc the one that Ctrl+Space turns on; the state is
  # shared, so the program's windows see the mode turned on in the xterm.
  printf '%s\n' "[Groups/0]" "Name=Default" "Default Layout=jp" "DefaultIM=mozc" "" \
    "[Groups/0/Items/0]" "Name=keyboard-jp" "Layout=" "" \
    "[Groups/0/Items/1]" "Name=mozc" "Layout=" "" \
    "[GroupOrder]" "0=Default" >"$config/profile"
  printf '%s\n' "[Hotkey/TriggerKeys]" "0=Control+space" "" \
    "[Behavior]" "ShareInputState=All" >"$config/config"
}

x__im_bus_up() { [ -S "$X_IM_DIR/runtime/bus" ]; }
x__im_answers() { [ -n "$(x_im_state)" ]; }

x__im_xim_listed() { timeout 5 xprop -root XIM_SERVERS 2>/dev/null | grep -q '@server=fcitx'; }

x__find_im_term() {
  X_IM_TERM_WINDOW=$(timeout 5 xdotool search --onlyvisible --name "^$X__IM_TERM_TITLE\$" \
    2>/dev/null | head -n 1)
  [ -n "$X_IM_TERM_WINDOW" ]
}

x__im_term_focused() {
  [ "$(timeout 5 xdotool getwindowfocus 2>/dev/null)" = "$X_IM_TERM_WINDOW" ]
}

# x_im_focus_term: gives the xterm the focus, where the input method has a client.
x_im_focus_term() {
  timeout 5 xdotool windowactivate --sync "$X_IM_TERM_WINDOW" >/dev/null 2>&1
  timeout 5 xdotool windowfocus --sync "$X_IM_TERM_WINDOW" >/dev/null 2>&1
  x_wait 10 "the xterm to have the focus" x__im_term_focused ||
    x_fail "the xterm did not get the focus"
}

# x_im_start: after x_session_start_x; ends with Japanese mode on, proved by fcitx5's state.
x_im_start() {
  X_IM_DIR=$X_TMP/im
  x__im_files
  if [ "$(id -u)" = 0 ]; then
    local uid gid
    uid=$(id -u nobody) && gid=$(id -g nobody) || x_fail "no user nobody to run mozc as"
    X_IM_RUN=(setpriv "--reuid=$uid" "--regid=$gid" --clear-groups --)
    chmod 711 "$X_TMP"
    chown -R "$uid:$gid" "$X_IM_DIR" "$X_TMP/app"
  fi
  local home=$X_IM_DIR/home
  X_IM_ENV=(env -i PATH=/usr/bin:/bin "HOME=$home" "XDG_CONFIG_HOME=$home/.config"
    "XDG_DATA_HOME=$home/.local/share" "XDG_CACHE_HOME=$home/.cache"
    "XDG_RUNTIME_DIR=$X_IM_DIR/runtime" "DISPLAY=$X_DISPLAY" LANG=C.UTF-8
    "DBUS_SESSION_BUS_ADDRESS=unix:path=$X_IM_DIR/runtime/bus"
    XMODIFIERS=@im=fcitx QT_IM_MODULE=fcitx GTK_IM_MODULE=fcitx)

  # A bus of its own that starts no services: a question to fcitx5 before it owns its name
  # would otherwise start a second fcitx5 that no one stops.
  printf '%s\n' '<busconfig>' '<type>session</type>' \
    "<listen>unix:path=$X_IM_DIR/runtime/bus</listen>" '<auth>EXTERNAL</auth>' \
    '<policy context="default"><allow send_destination="*" eavesdrop="true"/>' \
    '<allow eavesdrop="true"/><allow own="*"/></policy>' \
    '</busconfig>' >"$X_IM_DIR/bus.conf"
  (x_im_exec dbus-daemon --nofork --nopidfile "--config-file=$X_IM_DIR/bus.conf" \
    >"$X_TMP/dbus.log" 2>&1) &
  x_track $!
  x_wait 10 "the private session bus" x__im_bus_up || x_fail "dbus-daemon did not start"

  # Only the addons an X desktop with mozc needs, for a quicker start.
  (x_im_exec fcitx5 --disable=wayland,waylandim,kimpanel,notificationitem,notifications,clipboard,emoji,quickphrase,spell,unicode,imselector,fcitx4frontend,ibusfrontend \
    >"$X_TMP/fcitx5.log" 2>&1) &
  X_IM_FCITX_PID=$!
  x_track "$X_IM_FCITX_PID"
  x_wait 20 "fcitx5 to answer on the bus" x__im_answers || x_fail "fcitx5 did not start"
  x_log "fcitx5 (pid $X_IM_FCITX_PID) runs as $(x_im_as id -un)"

  # The xterm opens its input method before its window: first fcitx5's XIM server is listed,
  # then the xterm gets a deadline that a loaded machine meets (it once missed 10 s on two
  # busy cores). On two busy cores an xterm has also waited on its input method for good
  # (no window after 30 s): that one is ended and a second one started.
  x_wait 20 "fcitx5's XIM server" x__im_xim_listed || x_fail "fcitx5 listed no XIM server"
  local try term_pid
  for try in 1 2; do
    X__IM_TERM_TITLE="e2e input method $$ $try"
    (x_im_exec xterm -title "$X__IM_TERM_TITLE" -geometry 40x4+560+500 \
      >"$X_TMP/xterm.log" 2>&1) &
    term_pid=$!
    x_track "$term_pid"
    x_wait 30 "the xterm's window" x__find_im_term && break
    x_log "xterm $try (pid $term_pid, waiting in $(cat "/proc/$term_pid/wchan" 2>/dev/null ||
      echo '?')) showed no window"
    x__stop "$term_pid"
  done
  [ -n "$X_IM_TERM_WINDOW" ] || x_fail "xterm showed no window"
  x_im_focus_term
  # State 1: the xterm is the input method's focused client, Japanese mode still off.
  x_wait 30 "the xterm to be a client of fcitx5" x__im_state_is 1 ||
    x_fail "fcitx5 state $X__SEEN with the xterm focused, expected 1"
  timeout 5 xdotool key ctrl+space || x_fail "xdotool key ctrl+space failed"
  x_wait 10 "Japanese mode on" x__im_state_is 2 ||
    x_fail "Ctrl+Space left fcitx5 in state $X__SEEN, expected 2"
  x_log "Japanese mode is on (fcitx5 state 2, engine $(x_im_as timeout 5 dbus-send --session \
    --print-reply --dest=org.fcitx.Fcitx5 /controller \
    org.fcitx.Fcitx.Controller1.CurrentInputMethod 2>/dev/null | sed -n 's/^ *string //p'))"
  # mozc_server is fcitx5's child, started by the engine; it is stopped by its PID too, after
  # fcitx5, which would start it again (the list is stopped from its end).
  local child pid pids=()
  for child in $(cat "/proc/$X_IM_FCITX_PID/task/$X_IM_FCITX_PID/children" 2>/dev/null); do
    for pid in "${X__PIDS[@]}"; do
      [ "$pid" = "$X_IM_FCITX_PID" ] && pids+=("$child")
      pids+=("$pid")
    done
    X__PIDS=("${pids[@]}")
  done
}

# x_im_expect_still_on: Japanese mode is still on, as the xterm's client state shows.
x_im_expect_still_on() {
  x_im_focus_term
  x_wait 10 "Japanese mode still on" x__im_state_is 2 ||
    x_fail "fcitx5 state $X__SEEN after $1, expected 2 (Japanese mode on)"
}

# x_im_start_jovik BINARY: as x_start_jovik, run as the input method's user with Qt's fcitx
# module, so that the program's windows are clients of the input method.
x_im_start_jovik() {
  local binary=$1
  [ -x "$binary" ] || x_fail "no program at '$binary'"
  cp -- "$binary" "$X_TMP/app/jovik" || x_fail "could not copy $binary"
  [ ${#X_IM_RUN[@]} -gt 0 ] && chown --reference="$X_IM_DIR" "$X_TMP/app/jovik" "$X_TMP/app"
  (
    cd "$X_TMP/app" && x_im_exec ./jovik >"$X_TMP/jovik.log" 2>&1
  ) &
  X_JOVIK_PID=$!
  x_track "$X_JOVIK_PID"
  x_wait 20 "Jovik's main window to be mapped" x__find_jovik_window ||
    x_fail "no visible window 'Jovik'"
  x_log "jovik (pid $X_JOVIK_PID) as $(x_im_as id -un), main window $X_JOVIK_WINDOW"
  x_focus_jovik
}

# x_window_pixels ID W H X Y: prints a checksum of the pixels of the W x H area at X,Y of the
# window.
x_window_pixels() {
  timeout 5 import -silent -window "$1" -crop "$2x$3+$4+$5" +repage -depth 8 rgb:- 2>/dev/null |
    md5sum | cut -d' ' -f1
}
