# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# X session for end-to-end tests of Jovik; source it from a bash test script.
#
#   source "$(dirname "$0")/x_session.sh"
#   x_session_start "$1"          # Xvfb + $X_WM + jp keymap + NumLock + focused Jovik
#   x_key 1 2; x_keycode 86; x_key 3 Return ctrl+c
#   x_expect_clipboard 15 || exit 1
#
# Every process started here is stopped by its PID when the script ends, also on failure or
# when the watchdog fires, and the temporary folder is removed. Every wait has a time limit.
#
# The benchmarks and docs/take_screenshot.sh use it too: x_bench_session WORK_DIR starts the
# server and openbox alone, and a script with a cleanup of its own calls x_end_session there.

# Seconds after which the whole test gives up; below the TIMEOUT that ctest gives the test.
: "${X_SESSION_LIMIT:=60}"

X_TMP=""            # temporary folder: jovik's own folder and cwd, logs, the display file
X_DISPLAY=""        # ":N", taken from Xvfb -displayfd
X_JOVIK_PID=""
X_JOVIK_WINDOW=""   # the client window of Jovik's main window (decimal id)
X__PIDS=()          # everything to stop at the end, in start order
X__WATCHDOG_PID=""
X__CLEANED=0
X_JOVIK_WRAPPER=()  # a command that starts the program for the test, as `setpriv ...`
X_XVFB_PID=""       # the server and the window manager, once started
X_WM_PID=""
: "${X_SCREEN:=1024x768x24}"  # the screen of Xvfb

x_log() { printf '[x_session] %s\n' "$*" >&2; }

# Prints the logs of the session, for a failure report.
x_dump_logs() {
  [ -n "$X_TMP" ] && [ -d "$X_TMP" ] || return 0
  local f
  for f in "$X_TMP"/*.log; do
    [ -s "$f" ] || continue
    printf -- '--- %s ---\n' "${f##*/}" >&2
    tail -n 40 "$f" >&2
  done
}

# Prints what the window manager and the server say about focus, for a failure report.
x_dump_focus() {
  [ -n "$X_DISPLAY" ] || return 0
  local focus active
  focus=$(timeout 5 xdotool getwindowfocus 2>/dev/null) || focus='?'
  active=$(timeout 5 xdotool getactivewindow 2>/dev/null) || active='?'
  x_log "jovik window: ${X_JOVIK_WINDOW:-none}, focus: $focus$(x__class_of "$focus")," \
    "active: $active$(x__class_of "$active")"
}

# Prints ' (its WM_CLASS)' of a window, to name the program that holds the focus.
x__class_of() {
  [[ $1 =~ ^[0-9]+$ ]] || return 0
  local class
  class=$(timeout 5 xprop -id "$1" WM_CLASS 2>/dev/null) || return 0
  [[ $class == *=* ]] || return 0
  class=${class#*= }
  [[ -n ${class//[[:space:]]/} ]] && printf ' (%s)' "$class"
}

# Reports a failure with the session's logs and ends the test (the EXIT trap cleans up).
x_fail() {
  printf 'FAIL: %s\n' "$*" >&2
  x_dump_focus
  x_dump_logs
  exit 1
}

# Reports a missing tool; ctest shows the test as skipped (SKIP_RETURN_CODE 77).
x_require_tools() {
  local tool missing=()
  for tool in "$@"; do command -v "$tool" >/dev/null 2>&1 || missing+=("$tool"); done
  if [ ${#missing[@]} -gt 0 ]; then
    printf 'SKIP: missing tools: %s (see scripts/install-deps.sh)\n' "${missing[*]}" >&2
    exit 77
  fi
}

x_track() { X__PIDS+=("$@"); }

# True while the process runs; a zombie child counts as ended.
x__alive() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

# x_stop PID: stops one process the caller started, TERM, then KILL after two seconds.
x_stop() { [ -z "${1-}" ] || x__stop "$1"; }

# Stops one process by PID: TERM, then KILL after two seconds.
x__stop() {
  local pid=$1 i
  # A stopped child's status is not a failure: callers under set -e go on.
  x__alive "$pid" || { wait "$pid" 2>/dev/null || true; return 0; }
  kill -TERM "$pid" 2>/dev/null
  for ((i = 0; i < 40; i++)); do
    x__alive "$pid" || break
    sleep 0.05
  done
  x__alive "$pid" && kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true
  return 0
}

x__cleanup() {
  local rc=$? i
  [ "$X__CLEANED" = 1 ] && return
  X__CLEANED=1
  if [ -n "$X__WATCHDOG_PID" ]; then
    kill -TERM "$X__WATCHDOG_PID" 2>/dev/null
    wait "$X__WATCHDOG_PID" 2>/dev/null
  fi
  # The last started first: Jovik and the clipboard servers before the manager, the server last.
  for ((i = ${#X__PIDS[@]} - 1; i >= 0; i--)); do x__stop "${X__PIDS[i]}"; done
  if [ -n "$X_TMP" ] && [ -d "$X_TMP" ]; then rm -rf -- "$X_TMP"; fi
  return "$rc"
}

# Stops everything the session started and removes its folder, for a script whose own EXIT
# trap takes the place of this library's.
x_end_session() { x__cleanup; }

x__on_signal() {
  x_log "stopped by signal $1"
  x_dump_focus
  x_dump_logs
  exit 1
}

trap x__cleanup EXIT
trap 'x__on_signal TERM' TERM
trap 'x__on_signal INT' INT
trap 'x__on_signal HUP' HUP

# Gives the whole test X_SESSION_LIMIT seconds: then the test shell gets TERM and cleans up.
x__start_watchdog() {
  local main=$$ limit=$X_SESSION_LIMIT
  (
    sleep "$limit" &
    sleeper=$!
    trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
    wait "$sleeper" && { echo "[x_session] watchdog: ${limit}s passed" >&2; kill -TERM "$main"; }
  ) &
  X__WATCHDOG_PID=$!
}

# x_wait SECONDS WHAT COMMAND...: runs COMMAND until it succeeds, at most SECONDS long.
x_wait() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((${EPOCHREALTIME/./} + seconds * 1000000))
  while :; do
    "$@" && return 0
    if ((${EPOCHREALTIME/./} >= deadline)); then
      x_log "gave up after ${seconds}s waiting for: $what"
      return 1
    fi
    sleep 0.05
  done
}

x__display_written() { grep -q '^[0-9][0-9]*$' "$X_TMP/display" 2>/dev/null; }

# Starts Xvfb on a display number it picks itself, so tests can run side by side.
x_start_server() {
  : >"$X_TMP/display"
  # -noreset: the server would otherwise reset (keymap and NumLock lost) whenever its last
  # client disconnects, which happens between the short xdotool calls.
  # -dpi 96: the program's twips are laid out for 96 dots per inch.
  # -r: no auto-repeat, so a key press delayed on a busy machine is still typed once.
  Xvfb -displayfd 3 -screen 0 "$X_SCREEN" -dpi 96 -nolisten tcp -noreset -r \
    3>"$X_TMP/display" >"$X_TMP/xvfb.log" 2>&1 &
  x_track $!
  local xvfb=$!
  X_XVFB_PID=$xvfb
  x_wait 15 "Xvfb to report its display" x__display_written ||
    x_fail "Xvfb did not start$(x__alive "$xvfb" || echo ' (it exited)')"
  X_DISPLAY=":$(head -n 1 "$X_TMP/display")"
  export DISPLAY=$X_DISPLAY
  unset WAYLAND_DISPLAY
  x_log "Xvfb (pid $xvfb) on $X_DISPLAY"
}

x__numlock_on() { timeout 5 xset q 2>/dev/null | grep -q 'Num Lock: *on'; }

# Japanese layout and NumLock on: keypad keys then give digits, as on the user's keyboard.
x_set_keyboard() {
  timeout 10 setxkbmap jp || x_fail "setxkbmap jp failed"
  if command -v xset >/dev/null 2>&1; then
    if ! x__numlock_on; then
      # Keycode 77 is Num_Lock; by keycode so xdotool does not add modifiers of its own.
      timeout 5 xdotool key 77 || x_fail "could not press Num_Lock"
    fi
    x_wait 5 "NumLock on" x__numlock_on || x_fail "NumLock did not turn on"
  else
    # A new server starts with every lock off, so one press turns NumLock on.
    x_log "xset is missing (package x11-xserver-utils): NumLock pressed once, not checked"
    timeout 5 xdotool key 77 || x_fail "could not press Num_Lock"
  fi
}

# The window manager of the session: X_WM=openbox (the default), xfwm4, mutter, icewm, fluxbox
# or i3 (which floats the program's windows, as they are fixed-size or utility windows).
: "${X_WM:=openbox}"

# The name each manager gives itself on its _NET_SUPPORTING_WM_CHECK window.
x__wm_name() {
  case $X_WM in
    openbox) echo Openbox ;;
    xfwm4) echo Xfwm4 ;;
    mutter) echo Mutter ;;
    icewm) echo IceWM ;;
    fluxbox) echo Fluxbox ;;
    i3) echo i3 ;;
    *) x_fail "X_WM=$X_WM: not a window manager these tests know" ;;
  esac
}

x__wm_running() {
  local id
  id=$(timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 1
  id=${id##*# }
  [[ $id == 0x* ]] || return 1
  timeout 5 xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -q "= \"$(x__wm_name)"
}

# A session bus of the test's own: mutter needs one, and without one Qt and the managers
# would start stray buses of their own.
x__start_session_bus() {
  if ! command -v dbus-daemon >/dev/null 2>&1; then
    export DBUS_SESSION_BUS_ADDRESS=disabled:
    return 0
  fi
  local info
  info=$(timeout 10 dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 \
    2>>"$X_TMP/dbus.log") || x_fail "dbus-daemon did not start"
  export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$info")
  x_track "$(sed -n 2p <<<"$info")"
}

x_start_wm() {
  mkdir -p "$X_TMP/wm-home/.config" "$X_TMP/wm-home/.cache"
  if [ "$X_WM" = fluxbox ]; then
    # fluxbox's style sets a wallpaper through fbsetbg, which finds no image tool here and opens
    # an xmessage box a moment later: one that takes the focus from whatever window has it.
    mkdir -p "$X_TMP/wm-home/.fluxbox"
    printf 'background: none\n' >"$X_TMP/wm-home/.fluxbox/overlay"
  fi
  if [ "$X_WM" = i3 ]; then
    # Debian's configuration as the user's own, so that i3 opens no first-start wizard.
    mkdir -p "$X_TMP/wm-home/.config/i3"
    cp /etc/i3/config "$X_TMP/wm-home/.config/i3/config" || x_fail "no /etc/i3/config to copy"
  fi
  x__start_session_bus
  # A home of the test's own, so a developer's own settings of the manager play no part.
  local -a wm_env=(env HOME="$X_TMP/wm-home" XDG_CONFIG_HOME="$X_TMP/wm-home/.config"
    XDG_CACHE_HOME="$X_TMP/wm-home/.cache" XDG_RUNTIME_DIR="$X_TMP/runtime")
  mkdir -p "$X_TMP/runtime"
  chmod 700 "$X_TMP/runtime"
  case $X_WM in
    openbox) "${wm_env[@]}" openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml ;;
    xfwm4) "${wm_env[@]}" xfwm4 --compositor=off --sm-client-disable ;;
    mutter) "${wm_env[@]}" mutter --x11 --replace --sm-disable ;;
    icewm) "${wm_env[@]}" icewm ;;
    fluxbox) "${wm_env[@]}" fluxbox ;;
    i3) "${wm_env[@]}" i3 -c "$X_TMP/wm-home/.config/i3/config" ;;
    *) x__wm_name ;;
  esac >"$X_TMP/$X_WM.log" 2>&1 &
  x_track $!
  local wm=$!
  X_WM_PID=$wm
  x_wait 20 "$X_WM to run" x__wm_running ||
    x_fail "$X_WM did not start$(x__alive "$wm" || echo ' (it exited)')"
  x__wait_wm_takes_windows || x_fail "$X_WM framed no new window within 20 s"
  x_log "$X_WM (pid $wm) runs"
}

x__probe_managed() {
  local id
  id=$(timeout 5 xdotool search --all --name "^$X__PROBE_TITLE\$" 2>/dev/null | head -n 1)
  [ -n "$id" ] && timeout 5 xprop -id "$id" WM_STATE 2>/dev/null | grep -q 'window state: Normal'
}

# A manager announces itself before its start is over, and a window mapped in between can be
# lost (openbox, still making its own windows, never frames it). Until a probe window is
# framed, each probe gets two seconds and then another takes its place.
x__wait_wm_takes_windows() {
  X__PROBE_TITLE="e2e probe $$"
  local deadline=$((SECONDS + 20)) pid framed
  while ((SECONDS < deadline)); do
    xmessage -title "$X__PROBE_TITLE" -geometry 80x30+0+0 probe >>"$X_TMP/xmessage.log" 2>&1 &
    pid=$!
    x_track "$pid"
    x_wait 2 "a probe window to be framed" x__probe_managed
    framed=$?
    x__stop "$pid"
    x__untrack "$pid"
    ((framed == 0)) && return 0
  done
  return 1
}

x__find_jovik_window() {
  local ids
  x__alive "$X_JOVIK_PID" || x_fail "jovik exited before its main window appeared"
  ids=$(timeout 5 xdotool search --all --onlyvisible --pid "$X_JOVIK_PID" --name '^Jovik$' \
    2>/dev/null) || return 1
  X_JOVIK_WINDOW=$(head -n 1 <<<"$ids")
  [ -n "$X_JOVIK_WINDOW" ]
}

x__jovik_has_focus() {
  local focus active
  focus=$(timeout 5 xdotool getwindowfocus 2>/dev/null) || return 1
  active=$(timeout 5 xdotool getactivewindow 2>/dev/null) || return 1
  [ "$focus" = "$X_JOVIK_WINDOW" ] && [ "$active" = "$X_JOVIK_WINDOW" ]
}

# Copies the program into a new folder and starts it there, as it keeps its files beside itself.
x_start_jovik() {
  local binary=$1
  [ -x "$binary" ] || x_fail "no program at '$binary'"
  mkdir -p "$X_TMP/app" "$X_TMP/runtime"
  chmod 700 "$X_TMP/runtime"
  cp -- "$binary" "$X_TMP/app/jovik" || x_fail "could not copy $binary"
  (
    cd "$X_TMP/app" &&
      exec env -u QT_QPA_PLATFORM -u SESSION_MANAGER XDG_RUNTIME_DIR="$X_TMP/runtime" \
        "${X_JOVIK_WRAPPER[@]}" ./jovik >"$X_TMP/jovik.log" 2>&1
  ) &
  X_JOVIK_PID=$!
  x_track "$X_JOVIK_PID"
  x_wait 20 "Jovik's main window to be mapped" x__find_jovik_window ||
    x_fail "no visible window 'Jovik'"
  x_log "jovik (pid $X_JOVIK_PID), main window $X_JOVIK_WINDOW"
  x_focus_jovik
}

# Gives Jovik's main window the keyboard focus and waits until the server and the manager agree.
x_focus_jovik() {
  x__jovik_has_focus && return 0
  local attempt
  # A manager that is slow under load, or that turns an activation down as focus stealing,
  # gets the request again; each xdotool call has its own time limit (a failed chain can leave
  # a key held down).
  for attempt in 1 2 3; do
    timeout 5 xdotool windowactivate --sync "$X_JOVIK_WINDOW" >/dev/null 2>&1 ||
      x_log "windowactivate did not confirm (attempt $attempt)"
    timeout 5 xdotool windowfocus --sync "$X_JOVIK_WINDOW" >/dev/null 2>&1 ||
      x_log "windowfocus did not confirm (attempt $attempt)"
    x_wait 10 "Jovik's main window to have the focus" x__jovik_has_focus && return 0
  done
  x_fail "Jovik's main window did not get the keyboard focus"
}

# x_session_start JOVIK_BINARY: the whole session, ready for keys.
x_session_start() {
  x_require_tools Xvfb "$X_WM" xdotool xprop xmessage setxkbmap xclip timeout
  X_TMP=$(mktemp -d "${TMPDIR:-/tmp}/jovik-e2e.XXXXXX") || x_fail "mktemp -d failed"
  x__start_watchdog
  x_start_server
  x_set_keyboard
  x_start_wm
  x_start_jovik "$1"
}

# x_bench_session WORK_DIR: Xvfb (1280x1024 unless X_SCREEN says otherwise) and openbox for a
# benchmark, in the caller's folder, with no watchdog and no keyboard set-up; the programs'
# environment is the caller's to choose. Sets DISPLAY, X_XVFB_PID and X_WM_PID.
x_bench_session() {
  X_TMP=$1
  [ "$X_SCREEN" != 1024x768x24 ] || X_SCREEN=1280x1024x24
  X_WM=openbox
  # Written for set -u: a wait that gives up returns 1, which errexit would take for the end.
  local errexit=0
  [[ $- == *e* ]] && errexit=1
  set +e
  x_start_server
  x_start_wm
  ((errexit)) && set -e
  return 0
}

x__require_focus() {
  x__alive "$X_JOVIK_PID" || x_fail "jovik is no longer running"
  x__jovik_has_focus || x_fail "Jovik's main window lost the keyboard focus"
}

# x_key NAME...: keys by keysym name, as xdotool writes them ("1", "Return", "ctrl+c").
x_key() {
  local k
  for k in "$@"; do
    # xdotool reads a name of two or more digits as a keycode: keep that to x_keycode.
    [[ $k =~ ^[0-9]{2,}$ ]] && x_fail "x_key $k: use x_keycode for keycodes"
  done
  x__require_focus
  timeout 10 xdotool key --delay 30 "$@" || x_fail "xdotool key $* failed"
}

# x_keycode CODE...: keys by X keycode, as for the keypad (xdotool's keypad names toggle NumLock).
x_keycode() {
  local k
  for k in "$@"; do
    # A single digit would be read as the digit's keysym, not as a keycode.
    if ! [[ $k =~ ^[0-9]+$ ]] || ((k < 10 || k > 255)); then
      x_fail "x_keycode $k: not a keycode 10..255"
    fi
  done
  x__require_focus
  timeout 10 xdotool key --delay 30 "$@" || x_fail "xdotool key $* failed"
}

# Reads the CLIPBOARD text into X_CLIPBOARD exactly, trailing newlines kept (a command
# substitution would drop them); fails when no owner serves text.
x_read_clipboard() {
  local text
  text=$(timeout 5 xclip -o -selection clipboard 2>/dev/null && printf '.') || return 1
  X_CLIPBOARD=${text%.}
}

# Keeps what it read in X__SEEN, quoted so that blanks and newlines show, for the report.
x__clipboard_is() {
  if ! x_read_clipboard; then
    X__SEEN="no text on the clipboard"
    return 1
  fi
  X__SEEN=$(printf '%q' "$X_CLIPBOARD")
  [ "$X_CLIPBOARD" = "$1" ]
}

# x_put_clipboard TEXT: an xclip process owns the CLIPBOARD with TEXT until it loses it or
# the session ends; returns once the text can be read back.
x_put_clipboard() {
  local text=$1
  X__CLIPS=$((${X__CLIPS:-0} + 1))
  local file="$X_TMP/clip$X__CLIPS.txt"
  printf '%s' "$text" >"$file"
  # -quiet keeps xclip in the foreground, so $! is the process that serves the text.
  xclip -quiet -selection clipboard -i "$file" >>"$X_TMP/xclip.log" 2>&1 &
  X_CLIP_PID=$!
  x_track "$X_CLIP_PID"
  x_wait 10 "xclip to own the clipboard" x__clipboard_is "$text" ||
    x_fail "clipboard: expected $(printf '%q' "$text"), saw $X__SEEN"
}

# x_expect_clipboard TEXT [SECONDS]: waits until the CLIPBOARD holds exactly TEXT; reports
# what it expected and what it saw when it does not.
x_expect_clipboard() {
  local expected=$1 seconds=${2:-10}
  if x_wait "$seconds" "the clipboard to hold $(printf '%q' "$expected")" \
    x__clipboard_is "$expected"; then
    x_log "clipboard holds $(printf '%q' "$expected") as expected"
    return 0
  fi
  printf 'FAIL: clipboard: expected %q, saw %s\n' "$expected" "$X__SEEN" >&2
  x_dump_focus
  x_dump_logs
  return 1
}

# --- Sync points: proof that the program or the window manager has handled what came before ---

# x_sync_jovik WHAT: Delete, a number of its own, Enter and Ctrl+C to the main window, then
# waits for that number on the clipboard. The program handles its events in order, so by then
# it has handled every key and event it got before. The number becomes the accumulator, so no
# operator may be pending; it fails when the number does not arrive (e.g. a menu took the keys).
x_sync_jovik() {
  X__SYNCS=$((${X__SYNCS:-0} + 1))
  local number=$((9000 + X__SYNCS)) digits=()
  local i
  for ((i = 0; i < ${#number}; i++)); do digits+=("${number:i:1}"); done
  x_key Delete "${digits[@]}" Return ctrl+c
  x_wait 10 "the sync number $number on the clipboard ($1)" x__clipboard_is "$number" ||
    x_fail "$1: the program did not handle the keys $number Enter Ctrl+C (clipboard $X__SEEN)"
}

# The state that x_wm_sync toggles: one that the manager changes on any window, main or tool
# (openbox keeps no STICKY in _NET_WM_STATE; mutter refuses SKIP_PAGER on a tool window and
# fluxbox knows none).
x__sync_state() { [ "$X_WM" = openbox ] && echo skip_pager || echo sticky; }

x__state_is() {
  local state atom
  atom=_NET_WM_STATE_$(x__sync_state | tr '[:lower:]' '[:upper:]')
  state=$(timeout 5 xprop -id "$1" _NET_WM_STATE 2>/dev/null) || return 1
  if [[ $state == *"$atom"* ]]; then [ "$2" = 1 ]; else [ "$2" = 0 ]; fi
}

# x_wm_sync ID: asks the window manager to toggle a state of window ID that nothing here looks
# at, twice, and waits for each change. The manager handles its requests in order, so by then
# it has handled every earlier one (a map, a raise, a move, a state).
x_wm_sync() {
  local id=$1 want=0 state _
  state=$(x__sync_state)
  x__state_is "$id" 1 && want=1
  for _ in 1 2; do
    want=$((1 - want))
    timeout 5 wmctrl -i -r "$id" -b "toggle,$state" || x_fail "wmctrl could not toggle $state of $id"
    x_wait 5 "$X_WM to toggle $state of $id" x__state_is "$id" "$want" ||
      x_fail "$X_WM did not answer a request to toggle $state of window $id"
  done
}

# --- Restarts, window places and files beside the program ---------------------------------

# x_session_start_x: the X session without the program, so that a test can put files into
# $X_TMP/app (the program's folder) before x_start_jovik.
x_session_start_x() {
  x_require_tools Xvfb "$X_WM" xdotool xprop xwininfo wmctrl xmessage setxkbmap xclip timeout
  X_TMP=$(mktemp -d "${TMPDIR:-/tmp}/jovik-e2e.XXXXXX") || x_fail "mktemp -d failed"
  x__start_watchdog
  x_start_server
  x_set_keyboard
  x_start_wm
  mkdir -p "$X_TMP/app"
}

# Drops a reaped PID from the list to stop, so that cleanup never signals a reused number.
x__untrack() {
  local pid=$1 i
  for i in "${!X__PIDS[@]}"; do
    [ "${X__PIDS[i]}" = "$pid" ] && unset 'X__PIDS[i]'
  done
  X__PIDS=("${X__PIDS[@]}")
}

x__jovik_ended() { ! x__alive "$X_JOVIK_PID"; }

# x_close_jovik: asks the window manager to close the main window, as the close button does,
# and waits until the program has ended; a crash or a non-zero exit status fails the test.
x_close_jovik() {
  x__alive "$X_JOVIK_PID" || x_fail "jovik is no longer running before its close"
  timeout 5 wmctrl -i -c "$X_JOVIK_WINDOW" || x_fail "wmctrl could not close $X_JOVIK_WINDOW"
  x_wait 10 "jovik to end after the close request" x__jovik_ended ||
    x_fail "jovik still runs 10 s after its main window was closed"
  local rc=0
  wait "$X_JOVIK_PID" 2>/dev/null || rc=$?
  x__untrack "$X_JOVIK_PID"
  [ "$rc" = 0 ] || x_fail "jovik ended with status $rc after its main window was closed"
  x_log "jovik (pid $X_JOVIK_PID) ended after the close request"
  X_JOVIK_PID=""
  X_JOVIK_WINDOW=""
}

# x_restart_jovik BINARY: closes the running program and starts it again in the same folder.
x_restart_jovik() {
  x_close_jovik
  x_start_jovik "$1"
}

x__find_visible() {
  local ids
  ids=$(timeout 5 xdotool search --all --onlyvisible --pid "$X_JOVIK_PID" --name "$1" \
    2>/dev/null) || return 1
  X_FOUND_WINDOW=$(head -n 1 <<<"$ids")
  [ -n "$X_FOUND_WINDOW" ]
}

# x_wait_visible TITLE [SECONDS]: waits for a mapped window of the program titled exactly TITLE
# (no regex characters in it) and puts its id into X_FOUND_WINDOW.
x_wait_visible() {
  x_wait "${2:-10}" "a visible window '$1'" x__find_visible "^$1\$"
}

x__not_visible() { ! x__find_visible "$1"; }

# x_wait_hidden TITLE [SECONDS]: waits until no window of the program titled TITLE is mapped.
x_wait_hidden() {
  x_wait "${2:-10}" "window '$1' to be hidden" x__not_visible "^$1\$"
}

# x__top_level ID: prints the child of the root window that holds window ID (its frame).
x__top_level() {
  local id=$1 parent root depth
  root=$(timeout 5 xwininfo -root 2>/dev/null | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')
  for depth in 1 2 3 4 5 6 7 8; do
    parent=$(timeout 5 xwininfo -children -id "$id" 2>/dev/null |
      sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p') || return 1
    [ -n "$parent" ] || return 1
    ((parent == root)) && { echo "$id"; return 0; }
    id=$parent
  done
  return 1
}

# x_frame_geometry ID: prints "left top width height" of the window's outer frame in pixels,
# from the client's place on the screen and the frame extents that the window manager set, or,
# for a manager that sets none (i3), from the frame window that holds the client.
x_frame_geometry() {
  local id=$1 info ext x y w h l r t b
  if ! timeout 5 xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_FRAME_EXTENTS; then
    id=$(x__top_level "$id") || return 1
    x_client_geometry "$id"
    return
  fi
  info=$(timeout 5 xwininfo -id "$id" 2>/dev/null) || return 1
  x=$(sed -n 's/^ *Absolute upper-left X: *\(-\{0,1\}[0-9]*\)$/\1/p' <<<"$info")
  y=$(sed -n 's/^ *Absolute upper-left Y: *\(-\{0,1\}[0-9]*\)$/\1/p' <<<"$info")
  w=$(sed -n 's/^ *Width: *\([0-9]*\)$/\1/p' <<<"$info")
  h=$(sed -n 's/^ *Height: *\([0-9]*\)$/\1/p' <<<"$info")
  ext=$(timeout 5 xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null) || return 1
  ext=${ext#*= }
  IFS=', ' read -r l r t b <<<"$ext"
  [[ "$x$y$w$h$l$r$t$b" =~ ^[-0-9]+$ ]] || return 1
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# x_client_geometry ID: prints "left top width height" of the client area on the screen.
x_client_geometry() {
  local info x y w h
  info=$(timeout 5 xwininfo -id "$1" 2>/dev/null) || return 1
  x=$(sed -n 's/^ *Absolute upper-left X: *\(-\{0,1\}[0-9]*\)$/\1/p' <<<"$info")
  y=$(sed -n 's/^ *Absolute upper-left Y: *\(-\{0,1\}[0-9]*\)$/\1/p' <<<"$info")
  w=$(sed -n 's/^ *Width: *\([0-9]*\)$/\1/p' <<<"$info")
  h=$(sed -n 's/^ *Height: *\([0-9]*\)$/\1/p' <<<"$info")
  [[ "$x$y$w$h" =~ ^[-0-9]+$ ]] || return 1
  echo "$x $y $w $h"
}

# x_client_size_is ID "WIDTH HEIGHT": the client area has that size (for x_wait, after a
# resize request); what it saw goes to X__SEEN.
x_client_size_is() {
  X__SEEN=$(x_client_geometry "$1") || return 1
  [ "${X__SEEN#* * }" = "$2" ]
}

x__frame_is() {
  X__SEEN=$(x_frame_geometry "$1") || X__SEEN="no geometry"
  [ "$X__SEEN" = "$2" ]
}

# x_expect_frame ID "LEFT TOP WIDTH HEIGHT" WHAT: waits until the window's outer frame is there.
x_expect_frame() {
  if x_wait 5 "$3 at $2" x__frame_is "$1" "$2"; then
    x_log "$3: frame $2 as expected"
    return 0
  fi
  printf 'FAIL: %s: frame expected %s, saw %s\n' "$3" "$2" "$X__SEEN" >&2
  timeout 5 xwininfo -id "$1" 2>&1 | sed -n '/Absolute\|Width\|Height/p' >&2
  timeout 5 xprop -id "$1" _NET_FRAME_EXTENTS WM_NORMAL_HINTS >&2
  return 1
}

# x_ini_get FILE SECTION KEY: prints the value of KEY in [SECTION]; fails when it is absent.
# Line ends may be CR LF.
x_ini_get() {
  awk -v sec="$2" -v key="$3" '
    { sub(/\r$/, "") }
    /^\[.*\]$/ { in_sec = ($0 == "[" sec "]"); next }
    in_sec && index($0, key "=") == 1 { print substr($0, length(key) + 2); found = 1; exit }
    END { exit !found }' "$1"
}

x__caption_is() {
  X__SEEN=$(timeout 5 xprop -id "$X_JOVIK_WINDOW" _NET_WM_NAME 2>/dev/null) || X__SEEN="none"
  X__SEEN=${X__SEEN#*= }
  [ "$X__SEEN" = "\"$1\"" ]
}

# x_expect_caption TEXT: waits until the main window's caption (_NET_WM_NAME) is exactly TEXT.
x_expect_caption() {
  x_wait 5 "caption '$1'" x__caption_is "$1" && return 0
  printf 'FAIL: main window caption: expected "%s", saw %s\n' "$1" "$X__SEEN" >&2
  return 1
}

# The lines of the settings file a first close writes when there was none (CR LF each).
# shellcheck disable=SC2034 # used by the tests that source this file
X_DEFAULT_INI_LINES=(
  "[Jovik]" "tsunenitemae=1" "Form_Save=1" "Main_Left=0" "Main_Top=0"
  "History_Left=0" "History_Top=570" "History_Width=1770" "History_Height=2940"
  "Keisan_Left=1770" "Keisan_Top=570" "Keisan_Width=2010" "Keisan_Height=2940"
  "JVHel_Left=3780" "JVHel_Top=0" "JVHel_Width=2895" "JVHel_Height=3510"
  "[Key]" "KeyAddMemo=77" "KeyRefMemo=82" "KeyViewMemo=72" "KeyViewHist=75" "KeyRefHist=73"
)

# Stacking, for the tests of the main window's stacking order.
x__main_above() {
  X__SEEN=$(timeout 5 xprop -id "$X_JOVIK_WINDOW" _NET_WM_STATE 2>/dev/null) || return 1
  [[ $X__SEEN == *_NET_WM_STATE_ABOVE* ]]
}

# Prints the client windows from bottom to top, as decimal ids.
x_stacking() {
  local list id
  list=$(timeout 5 xprop -root _NET_CLIENT_LIST_STACKING) || return 1
  [[ $list == *"# "* ]] || return 1
  list=${list#*# }
  for id in ${list//,/ }; do printf '%d ' "$id"; done
}

x__main_at_bottom() {
  X__SEEN=$(x_stacking) || return 1
  [ "${X__SEEN%% *}" = "$X_JOVIK_WINDOW" ]
}

# xmessage sets no _NET_WM_PID: its window is found by a title of its own.
x__find_other() {
  other=$(timeout 5 xdotool search --all --onlyvisible --name "^$X__OTHER_TITLE\$" 2>/dev/null |
    head -n 1)
  [ -n "$other" ]
}

# x_start_other_window: another program's window, away from Jovik's, to stack against; its
# id goes to $other.
x_start_other_window() {
  X__OTHER_TITLE="e2e other program $$"
  xmessage -title "$X__OTHER_TITLE" -geometry 200x80+600+500 "another program" \
    >"$X_TMP/xmessage.log" 2>&1 &
  x_track $!
  x_wait 30 "the other window" x__find_other || x_fail "xmessage showed no window"
}
