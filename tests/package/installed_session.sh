# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# An installed Jovik under the end-to-end session: started by its path from any folder, as an
# ordinary user, with the environment a desktop gives it. Source it after x_session.sh.
#
#   p_user_init                 # as root: the user nobody; otherwise the caller
#   p_dirs DIR...               # folders of that user
#   p_start CWD HOME [VAR=VALUE...] -- PROGRAM   # then keys as with x_start_jovik
#   p_expect_help_text / p_expect_no_help_text   # F1, then the help window's text area

P_RUN=() # the prefix that runs a command as the user (empty: as ourselves)
P_USER=""

p_user_init() {
  if [ "$(id -u)" = 0 ]; then
    local uid gid
    uid=$(id -u nobody) && gid=$(id -g nobody) || x_fail "no user nobody to run the program as"
    P_RUN=(setpriv "--reuid=$uid" "--regid=$gid" --clear-groups --)
    P_USER="$uid:$gid"
    # The user reaches its folders inside the session's, not the session's own files.
    chmod 711 "$X_TMP"
  fi
}

p_dirs() {
  mkdir -p -- "$@" || x_fail "mkdir $* failed"
  if [ -n "$P_USER" ]; then chown "$P_USER" -- "$@" || x_fail "chown $* failed"; fi
}

# p_start CWD HOME [VAR=VALUE...] -- PROGRAM: the program started in CWD with only PATH, HOME,
# DISPLAY, LANG, a runtime folder and the given variables set; waits for its main window and
# gives it the focus.
p_start() {
  local cwd=$1 home=$2
  shift 2
  local vars=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do vars+=("$1"); shift; done
  [ "${1:-}" = -- ] || x_fail "p_start: no -- before the program"
  shift
  p_dirs "$X_TMP/user-runtime"
  chmod 700 "$X_TMP/user-runtime"
  (
    cd -- "$cwd" &&
      exec "${P_RUN[@]}" env -i PATH=/usr/bin:/bin "HOME=$home" "DISPLAY=$X_DISPLAY" LANG=C.UTF-8 \
        "XDG_RUNTIME_DIR=$X_TMP/user-runtime" DBUS_SESSION_BUS_ADDRESS=disabled: "${vars[@]}" \
        "$@" >>"$X_TMP/jovik.log" 2>&1
  ) &
  X_JOVIK_PID=$!
  x_track "$X_JOVIK_PID"
  x_wait 20 "Jovik's main window to be mapped" x__find_jovik_window ||
    x_fail "no visible window 'Jovik' from $*"
  x_log "jovik (pid $X_JOVIK_PID) from $* in $cwd, main window $X_JOVIK_WINDOW"
  x_focus_jovik
}

# Prints how many pixels of the help window's text area are dark: its first lines, inside
# the text box's border.
p__help_dark_pixels() {
  timeout 5 import -silent -window "$P_HELP_WINDOW" "$X_TMP/help.png" 2>/dev/null || return 1
  convert "$X_TMP/help.png" -crop 150x60+6+6 +repage -colorspace Gray -threshold 50% \
    -format '%[fx:int(w*h*(1-mean)+0.5)]' info: 2>/dev/null
}

p__help_shows_text() {
  X__SEEN=$(p__help_dark_pixels) || return 1
  # Text: a few lines of glyphs, far from the whole area (an unpainted window is black).
  ((X__SEEN >= 40 && X__SEEN <= 3000))
}

p__help_is_blank() {
  X__SEEN=$(p__help_dark_pixels) || return 1
  ((X__SEEN == 0))
}

p__show_help() {
  x_key F1
  x_wait_visible "Jovik - 簡易ヘルプ" || x_fail "F1 did not show the help window"
  P_HELP_WINDOW=$X_FOUND_WINDOW
}

# p_expect_help_text WHAT: F1 shows the help window with text in it; F1 hides it again.
p_expect_help_text() {
  p__show_help
  x_wait 10 "text in the help window" p__help_shows_text ||
    x_fail "$1: the help window shows no text ($X__SEEN dark pixels)"
  x_log "$1: the help window shows text ($X__SEEN dark pixels)"
  x_key F1
  x_wait_hidden "Jovik - 簡易ヘルプ" || x_fail "F1 did not hide the help window"
}

# p_expect_no_help_text WHAT: F1 shows an empty help window (painted, with no text).
p_expect_no_help_text() {
  p__show_help
  x_wait 10 "an empty help window" p__help_is_blank ||
    x_fail "$1: the help window is not empty ($X__SEEN dark pixels)"
  x_log "$1: the help window is empty"
  x_key F1
  x_wait_hidden "Jovik - 簡易ヘルプ" || x_fail "F1 did not hide the help window"
}

# p_calculate: 1 2 + 3 Enter gives 15 (keypad plus by keycode).
p_calculate() {
  x_key 1 2
  x_keycode 86
  x_key 3 Return ctrl+c
  x_expect_clipboard 15 || x_fail "$1: 12 + 3 did not give 15"
}

# p_move_main LEFT TOP: moves the main window's client to LEFT,TOP through the manager; its
# outer frame, once moved, goes to P_FRAME.
p_move_main() {
  local before
  before=$(x_frame_geometry "$X_JOVIK_WINDOW") || x_fail "no frame of the main window"
  timeout 5 wmctrl -i -r "$X_JOVIK_WINDOW" -e "0,$1,$2,-1,-1" || x_fail "wmctrl -e failed"
  x_wait 5 "the main window to move from $before" frame_moved "$before" ||
    x_fail "the main window did not move from $before"
  # shellcheck disable=SC2034 # read by the tests that source this file
  P_FRAME=$(x_frame_geometry "$X_JOVIK_WINDOW") || x_fail "no frame of the moved main window"
  x_focus_jovik
}

frame_moved() { [ "$(x_frame_geometry "$X_JOVIK_WINDOW")" != "$1" ]; }

x__size_at_least() { [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -ge "$2" ]; }

# p_save_memo FILE TEXT LINE: notes the accumulator TEXT as the only memo, saves it and waits
# until FILE ends with LINE (CR LF added).
p_save_memo() {
  local file=$1 value=$2 before
  before=$(stat -c %s "$file" 2>/dev/null || echo 0)
  x_key Escape r
  local i
  for ((i = 0; i < ${#value}; i++)); do x_key "${value:i:1}"; done
  x_key Return m ctrl+s
  local line="[$value] "
  x_wait 5 "$file to grow" x__size_at_least "$file" $((before + ${#line} + 2)) ||
    x_fail "Ctrl+S did not append to $file"
  [ "$(tail -c $((${#line} + 2)) "$file")" = "$line"$'\r' ] ||
    x_fail "$file does not end with '$line': $(od -c "$file" | tail -n 3)"
}
