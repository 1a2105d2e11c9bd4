# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Runs a table of whole-program cases, each against a fresh Jovik in a new, empty folder, on
# one shared X session. Source it after x_session.sh and x_menu.sh.
#
# A case is "name | seed | steps | expected":
#   seed      - (none) or the lines of Jovik.ini separated by blanks: "[Key] KeyAddMemo=65"
#   steps     blank-separated, in order:
#               1 Return ctrl+c m ...   keys by keysym name (xdotool key)
#               #86                     a key by X keycode (keypad, punctuation, yen, ro)
#               S+47 C+14               the keycode with Shift or Ctrl held, paired by keycode
#               ?CHECK                  a check at this point ("~" stands for a blank)
#               @ACTION                 see wp__action
#   expected  checks separated by ";", run after the steps, all of them reported:
#               clip=TEXT      the clipboard holds exactly TEXT
#               noclip         no text on the clipboard
#               caption=TEXT   the main window's title
#               shown=W hidden=W   W: hist, memo, help, settings or a full title
#               focus          the main window has the keyboard focus
#               errorbox noerrorbox
#               memo=TEXT      JVKmemo.txt holds exactly TEXT (printf %b escapes)
#               nomemo         no JVKmemo.txt
#               ini=SECTION.KEY=VALUE   noini
#
# Each case runs in a subshell, so that a helper's x_fail ends only that case; the subshell
# stops what it started. Output: one line per case with PASS or FAIL, expected and seen.

WP_BIN=""
WP_ROOT=""
WP_PASSED=0
WP_FAILED=0
WP_FAILED_NAMES=()

wp__trim() {
  local s=$1
  s=${s#"${s%%[![:space:]]*}"}
  s=${s%"${s##*[![:space:]]}"}
  printf '%s' "$s"
}

wp_title() {
  case $1 in
    hist) echo "Jovik - 計算履歴" ;;
    memo) echo "Jovik - メモ履歴" ;;
    help) echo "Jovik - 簡易ヘルプ" ;;
    settings) echo "Jovik - 設定" ;;
    *) echo "$1" ;;
  esac
}

# --- Checks: each sets WP_SEEN and returns 0 when it holds --------------------------------

WP_SEEN=""
WP_BOX=""

# A window named exactly "Jovik" that is not the main window: the error box.
wp__error_box() {
  local ids id
  WP_BOX=""
  ids=$(timeout 5 xdotool search --all --onlyvisible --pid "$X_JOVIK_PID" --name '^Jovik$' \
    2>/dev/null) || return 1
  for id in $ids; do
    [ "$id" = "$X_JOVIK_WINDOW" ] && continue
    WP_BOX=$id
    return 0
  done
  return 1
}
wp__no_error_box() { ! wp__error_box; }

wp__box_focused() {
  [ -n "$WP_BOX" ] && [ "$(timeout 5 xdotool getwindowfocus 2>/dev/null)" = "$WP_BOX" ]
}

wp__memo_is() {
  local file="$X_TMP/app/JVKmemo.txt"
  if [ -e "$file" ]; then
    local text
    text=$(cat "$file" && printf .)
    WP_SEEN="JVKmemo.txt $(printf '%q' "${text%.}")"
    cmp -s "$file" "$X_TMP/want_memo"
  else
    WP_SEEN="no JVKmemo.txt"
    return 1
  fi
}

# A check that something did NOT happen (noclip, nomemo, noerrorbox, focus; and hidden for a
# window that the steps must not show) must follow a check that held after the last step:
# the program handles its events in order, so it has then handled every step. For windows
# and the focus the window manager must have handled the program's requests too: it has once
# it answered a later request. WP_SYNCED is 1 from a check that held until the next step.
WP_SYNCED=0
wp__synced() {
  if [ "$WP_SYNCED" != 1 ]; then
    WP_SEEN="no check that held since the last step, so the steps may not be handled yet"
    return 1
  fi
}

wp_check() {
  local c=$1 arg title
  arg=${c#*=}
  case $c in
    clip=*)
      x_wait 10 "the clipboard to hold $(printf '%q' "$arg")" x__clipboard_is "$arg"
      local rc=$?
      WP_SEEN="clip=$X__SEEN"
      return $rc
      ;;
    noclip)
      wp__synced || return 1
      if x_read_clipboard; then
        WP_SEEN="clip=$(printf '%q' "$X_CLIPBOARD")"
        return 1
      fi
      WP_SEEN="no text on the clipboard"
      ;;
    caption=*)
      x_wait 5 "caption '$arg'" x__caption_is "$arg"
      local rc=$?
      WP_SEEN="caption=$X__SEEN"
      return $rc
      ;;
    shown=*)
      title=$(wp_title "$arg")
      if x_wait_visible "$title" 10; then
        WP_SEEN="'$title' shown"
      else
        WP_SEEN="'$title' not shown"
        return 1
      fi
      ;;
    hidden=*)
      title=$(wp_title "$arg")
      # A window that the steps hide is waited for; after a check that held, the manager
      # has first handled any map the steps asked for.
      [ "$WP_SYNCED" = 1 ] && x_wm_sync "$X_JOVIK_WINDOW"
      if x_wait_hidden "$title" 5; then
        WP_SEEN="'$title' hidden"
      else
        WP_SEEN="'$title' shown"
        return 1
      fi
      ;;
    focus)
      wp__synced || return 1
      x_wm_sync "$X_JOVIK_WINDOW"
      if x__jovik_has_focus; then
        WP_SEEN="main window focused"
      else
        WP_SEEN="focus on $(timeout 5 xdotool getwindowfocus 2>/dev/null || echo '?'), main $X_JOVIK_WINDOW"
        return 1
      fi
      ;;
    errorbox)
      if x_wait 5 "the error box" wp__error_box; then
        local type
        type=$(timeout 5 xprop -id "$WP_BOX" _NET_WM_WINDOW_TYPE 2>/dev/null)
        WP_SEEN="error box $WP_BOX (${type##*= })"
      else
        WP_SEEN="no error box"
        return 1
      fi
      ;;
    noerrorbox)
      wp__synced || return 1
      x_wm_sync "$X_JOVIK_WINDOW"
      if wp__error_box; then
        WP_SEEN="error box $WP_BOX"
        return 1
      fi
      WP_SEEN="no error box"
      ;;
    memo=*)
      printf '%b' "$arg" >"$X_TMP/want_memo"
      x_wait 5 "JVKmemo.txt as expected" wp__memo_is
      ;;
    nomemo)
      wp__synced || return 1
      if [ -e "$X_TMP/app/JVKmemo.txt" ]; then
        WP_SEEN="JVKmemo.txt $(od -An -c "$X_TMP/app/JVKmemo.txt" | tr -s ' ' | head -c 80)"
        return 1
      fi
      WP_SEEN="no JVKmemo.txt"
      ;;
    ini=*)
      local sk=${arg%%=*} want=${arg#*=} got
      if got=$(x_ini_get "$X_TMP/app/Jovik.ini" "${sk%%.*}" "${sk#*.}" 2>/dev/null); then
        WP_SEEN="ini $sk=$got"
        [ "$got" = "$want" ]
      else
        [ -e "$X_TMP/app/Jovik.ini" ] && WP_SEEN="ini $sk absent" || WP_SEEN="no Jovik.ini"
        return 1
      fi
      ;;
    noini)
      if [ -e "$X_TMP/app/Jovik.ini" ]; then
        WP_SEEN="Jovik.ini exists"
        return 1
      fi
      WP_SEEN="no Jovik.ini"
      ;;
    *)
      WP_SEEN="unknown check '$c'"
      return 1
      ;;
  esac
}

# Runs a check and writes "ok|fail<TAB>expected<TAB>seen" for the report.
wp__record() {
  local c=$1 verdict=ok
  wp_check "$c" || verdict=fail
  [ "$verdict" = ok ] && WP_SYNCED=1
  printf '%s\t%s\t%s\n' "$verdict" "$c" "$WP_SEEN" >>"$X_TMP/checks"
  x_log "check $c: $verdict ($WP_SEEN)"
  [ "$verdict" = ok ]
}

# --- Steps ----------------------------------------------------------------------------------

WP_KEYS=()
wp__flush_keys() {
  [ ${#WP_KEYS[@]} -gt 0 ] || return 0
  WP_SYNCED=0
  x_key "${WP_KEYS[@]}"
  WP_KEYS=()
}

# S+N / C+N: Shift_L (50) or Control_L (37) held around keycode N. Releases by keycode, since
# a release by keysym would name the unshifted key.
wp__chord() {
  local mod=$1 code=$2
  x__require_focus
  timeout 5 xdotool keydown "$mod" || x_fail "keydown $mod failed"
  timeout 5 xdotool keydown "$code" keyup "$code"
  local rc=$?
  timeout 5 xdotool keyup "$mod" || x_fail "keyup $mod failed"
  [ "$rc" = 0 ] || x_fail "keycode $code with $mod failed"
}

wp__double_click_list() {
  local title cx cy
  title=$(wp_title "$1")
  # The window manager places a window before it maps it, and the program asked it for the
  # frame before the show: once mapped, the window stands where the clicks go.
  x_wait_visible "$title" || x_fail "'$title' is not shown for a double-click"
  read -r cx cy _ <<<"$(x_client_geometry "$X_FOUND_WINDOW")" ||
    x_fail "no geometry of '$title'"
  # The middle of the first line of the list (about 14 pixels high with its border).
  x_pointer_to $((cx + 30)) $((cy + 8))
  timeout 5 xdotool click --repeat 2 --delay 80 1 || x_fail "double-click failed"
  x_wait 5 "the focus back in the main window" x__jovik_has_focus ||
    x_fail "after a double-click in '$title' the main window did not get the focus back"
}

# @ACTION:
#   @clip:TEXT      another program owns the clipboard with TEXT
#   @errok          Return on the error box, which must have the focus; it closes and the
#                   main window has the focus again
#   @wmclose:W      the window manager closes tool window W (its close button)
#   @dblhist @dblmemo   a double-click on the first line of the history or memo list
#   @menukey        the Menu key (135) opens the menu at the pointer
#   @menuesc        Escape closes it, and it does not open again
#   @settings       設定 → 設定 in the menu opens the settings window
#   @skey:KEY       KEY pressed in the settings window
#   @closesettings  the settings window is closed
#   @restart        the main window is closed and the program started again in its folder
wp__action() {
  local a=$1 arg
  arg=${a#*:}
  case $a in
    clip:*) x_put_clipboard "${arg//\~/ }" ;;
    errok)
      x_wait 5 "the error box" wp__error_box || x_fail "no error box to close"
      x_wait 5 "the error box to have the focus" wp__box_focused ||
        x_fail "the error box $WP_BOX does not have the keyboard focus"
      timeout 5 xdotool key Return || x_fail "xdotool key Return failed"
      x_wait 5 "the error box to close" wp__no_error_box || x_fail "Return did not close the error box"
      x_wait 5 "the focus back in the main window" x__jovik_has_focus ||
        x_fail "the main window did not get the focus back after the error box"
      ;;
    wmclose:*)
      local title
      title=$(wp_title "$arg")
      x_wait_visible "$title" || x_fail "'$title' is not shown, nothing to close"
      timeout 5 wmctrl -i -c "$X_FOUND_WINDOW" || x_fail "wmctrl could not close '$title'"
      x_wait_hidden "$title" || x_fail "a close request did not hide '$title'"
      x__alive "$X_JOVIK_PID" || x_fail "closing '$title' ended the program"
      # The window manager may move the focus when a window goes; the user clicks back.
      x__jovik_has_focus || { x_log "note: focus moved when '$title' was closed"; x_focus_jovik; }
      ;;
    dblhist) wp__double_click_list hist ;;
    dblmemo) wp__double_click_list memo ;;
    menukey) x_open_menu_key ;;
    menuesc)
      x_menu_keys Escape
      x_expect_no_menu_stays "Escape in the menu"
      x_wait 5 "the focus back in the main window" x__jovik_has_focus ||
        x_fail "the main window lost the focus to the menu"
      ;;
    settings) x_open_settings ;;
    skey:*) x_settings_key "$arg" ;;
    closesettings)
      timeout 5 wmctrl -i -c "$X_SETTINGS_WINDOW" || x_fail "wmctrl could not close the settings window"
      x_wait_hidden "$X_SETTINGS_TITLE" || x_fail "the settings window did not close"
      x_focus_jovik
      ;;
    restart) x_restart_jovik "$WP_BIN" ;;
    *) x_fail "unknown action @$a" ;;
  esac
}

wp__run_steps() {
  local s
  for s in $1; do
    case $s in
      '#'*) wp__flush_keys; WP_SYNCED=0; x_keycode "${s#\#}" ;;
      S+*) wp__flush_keys; WP_SYNCED=0; wp__chord 50 "${s#S+}" ;;
      C+*) wp__flush_keys; WP_SYNCED=0; wp__chord 37 "${s#C+}" ;;
      '?'*)
        wp__flush_keys
        s=${s#\?}
        wp__record "${s//\~/ }" || exit 1
        ;;
      @*) wp__flush_keys; WP_SYNCED=0; wp__action "${s#@}" ;;
      *) WP_KEYS+=("$s") ;;
    esac
  done
  wp__flush_keys
}

# --- One case, in a subshell ------------------------------------------------------------------

WP__BASE=0
wp__case_end() {
  local i
  for ((i = ${#X__PIDS[@]} - 1; i >= WP__BASE; i--)); do x__stop "${X__PIDS[i]}"; done
}

# wp__case DIR SEED STEPS EXPECTED: the body of the subshell; its exit status is the verdict.
wp__case() {
  local dir=$1 seed=$2 steps=$3 expected=$4 c ok=0 checks=()
  trap wp__case_end EXIT
  trap 'exit 1' TERM INT HUP
  WP__BASE=${#X__PIDS[@]}
  X_TMP=$dir
  X_JOVIK_PID=""
  X_JOVIK_WINDOW=""
  mkdir -p "$X_TMP/app"
  if [ "$seed" != - ]; then
    # shellcheck disable=SC2086 # the lines, split at blanks
    printf '%s\r\n' $seed >"$X_TMP/app/Jovik.ini"
  fi
  x_start_jovik "$WP_BIN"
  wp__run_steps "$steps"
  IFS=';' read -ra checks <<<"$expected"
  for c in "${checks[@]}"; do
    c=$(wp__trim "$c")
    [ -n "$c" ] || continue
    wp__record "${c//\~/ }" || ok=1
  done
  [ "$ok" = 0 ] || exit 1
  x_close_jovik
}

# wp_run NAME SEED STEPS EXPECTED: runs one case and prints its verdict.
wp_run() {
  local name=$1 seed=$2 steps=$3 expected=$4 dir pid rc=0 exp seen line
  WP__N=$((${WP__N:-0} + 1))
  dir="$WP_ROOT/case$WP__N"
  mkdir -p "$dir"
  : >"$dir/checks"
  (wp__case "$dir" "$seed" "$steps" "$expected") >"$dir/case.out" 2>&1 &
  pid=$!
  x_track "$pid"
  wait "$pid" || rc=$?
  x__untrack "$pid"

  exp=$(cut -f2 "$dir/checks" | paste -sd ';' | sed 's/;/; /g')
  seen=$(cut -f3 "$dir/checks" | paste -sd ';' | sed 's/;/; /g')
  if [ "$rc" = 0 ] && ! grep -q '^fail' "$dir/checks"; then
    WP_PASSED=$((WP_PASSED + 1))
    printf 'PASS  %s\n        expected: %s\n        seen:     %s\n' "$name" "$exp" "$seen"
    return 0
  fi
  WP_FAILED=$((WP_FAILED + 1))
  WP_FAILED_NAMES+=("$name")
  printf 'FAIL  %s   (steps: %s)\n' "$name" "$steps"
  while IFS=$'\t' read -r v e s; do
    [ "$v" = fail ] && printf '        expected: %s\n        seen:     %s\n' "$e" "$s"
  done <"$dir/checks"
  if ! grep -q '^fail' "$dir/checks"; then
    # A step failed before a check could: the helper's message says what was seen.
    line=$(grep -a '^FAIL: ' "$dir/case.out" | tail -n 1)
    [ -n "$line" ] || line="FAIL: the case ended with status $rc"
    printf '        expected: every step to work, then %s\n        seen:     %s\n' \
      "$expected" "${line#FAIL: }"
  fi
  grep -a -e 'gave up' -e '^FAIL' -e 'note:' "$dir/case.out" | tail -n 6 | sed 's/^/        | /'
  return 0
}

# wp_run_table CASE...: every case, then a summary; returns 1 when any case failed.
wp_run_table() {
  local c name seed steps expected start=${EPOCHREALTIME/./}
  for c in "$@"; do
    IFS='|' read -r name seed steps expected <<<"$c"
    wp_run "$(wp__trim "$name")" "$(wp__trim "$seed")" "$(wp__trim "$steps")" \
      "$(wp__trim "$expected")"
  done
  printf '%d cases passed, %d failed, in %d s\n' "$WP_PASSED" "$WP_FAILED" \
    $(((${EPOCHREALTIME/./} - start) / 1000000))
  local n
  for n in "${WP_FAILED_NAMES[@]}"; do printf 'failed: %s\n' "$n"; done
  [ "$WP_FAILED" = 0 ]
}
