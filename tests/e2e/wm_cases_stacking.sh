# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Cases of the window-manager table: the main window's stacking order (at start and from the
# settings window), and tool windows that demand no attention, come back from a minimise and
# keep their normal place when maximised. Source x_session.sh and x_menu.sh first.
#
# Stacking is read from the X server's own order of the top-level windows: fluxbox writes
# _NET_CLIENT_LIST_STACKING in the order of mapping, not of stacking.

# shellcheck source-path=SCRIPTDIR source=x_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_menu.sh"

WM_HISTORY_TITLE="Jovik - 計算履歴"

# wm__show_tool KEY: K, F1 or H from the focused main window shows its tool window; its title
# goes to the caller's `title` and its id to X_FOUND_WINDOW.
wm__show_tool() {
  case $1 in
    k) title=$WM_HISTORY_TITLE ;;
    F1) title="Jovik - 簡易ヘルプ" ;;
    h) title="Jovik - メモ履歴" ;;
  esac
  x_focus_jovik
  x_key "$1"
  x_wait_visible "$title" || x_fail "$1 did not show '$title'"
}

# x_start_jovik without giving the main window the focus: an activation would raise it, and
# the stacking at start is the program's own.
wm__launch_jovik() {
  local saved
  saved=$(declare -f x_focus_jovik)
  x_focus_jovik() { :; }
  x_start_jovik "$1"
  eval "$saved"
}

# wm__start_others: two windows of another program, $other and then $other2 above it.
wm__find_titled() {
  X_FOUND_WINDOW=$(timeout 5 xdotool search --all --onlyvisible --name "^$1\$" 2>/dev/null |
    head -n 1)
  [ -n "$X_FOUND_WINDOW" ]
}
wm__start_others() {
  x_require_tools xmessage
  x_start_other_window
  local title="e2e second program $$"
  xmessage -title "$title" -geometry 200x80+650+600 "another program" \
    >>"$X_TMP/xmessage.log" 2>&1 &
  x_track $!
  x_wait 10 "the second other window" wm__find_titled "$title" ||
    x_fail "xmessage showed no second window"
  other2=$X_FOUND_WINDOW
}

# wm__toplevel ID: prints the child of the root (the frame, or the window itself) holding ID.
wm__toplevel() {
  local id=$1 info parent root
  while :; do
    info=$(timeout 5 xwininfo -children -id "$id" 2>/dev/null) || return 1
    root=$(sed -n 's/^ *Root window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$info")
    parent=$(sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$info")
    [ -n "$parent" ] && [ -n "$root" ] || return 1
    if ((parent == root)); then
      echo $((id))
      return 0
    fi
    id=$parent
  done
}

# wm__rank ID: prints the place of ID's top-level window counted from the top (0 = topmost).
wm__rank() {
  local top id i=0
  top=$(wm__toplevel "$1") || return 1
  for id in $(timeout 5 xwininfo -root -children 2>/dev/null |
    sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
    ((id == top)) && { echo "$i"; return 0; }
    i=$((i + 1))
  done
  return 1
}

# The mapped client windows, each with its place from the top, for failure reports.
wm__order() {
  local id out=""
  for id in $(wm__clients); do out+="$id@$(wm__rank "$id" || echo '?') "; done
  echo "${out% }"
}

wm__clients() {
  local list id
  list=$(timeout 5 xprop -root _NET_CLIENT_LIST 2>/dev/null) || return 1
  [[ $list == *"# "* ]] || return 0
  list=${list#*# }
  for id in ${list//,/ }; do
    timeout 5 xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo $((id))
  done
}

# wm__below A B: window A stands below window B.
wm__below() {
  local a b
  a=$(wm__rank "$1") && b=$(wm__rank "$2") || return 1
  ((a > b))
}

# The main window below every other mapped client window.
wm__main_at_bottom() {
  local id
  X__SEEN=$(wm__order)
  for id in $(wm__clients); do
    ((id == X_JOVIK_WINDOW)) && continue
    wm__below "$X_JOVIK_WINDOW" "$id" || return 1
  done
}

wm__main_state() {
  X__SEEN=$(timeout 5 xprop -id "$X_JOVIK_WINDOW" _NET_WM_STATE 2>/dev/null) || return 1
}
wm__main_not_above() { wm__main_state && [[ $X__SEEN != *_NET_WM_STATE_ABOVE* ]]; }

# wm__bring_other_forward: activates the other program's window, as a click into it would, and
# waits until the manager has raised it; everything asked of the manager before is done then.
wm__bring_other_forward() {
  timeout 5 wmctrl -i -a "$other" || x_fail "wmctrl could not activate window $other"
  x_wait 5 "window $other raised above window $other2" wm__below "$other2" "$other" ||
    x_fail "the manager did not raise window $other: $(wm__order)"
}

# wm__expect_on_top WHAT: kept above, and above the other program's window brought forward.
wm__expect_on_top() {
  x_wait 5 "_NET_WM_STATE_ABOVE on the main window" x__main_above ||
    x_fail "$1: main window not kept above: $X__SEEN"
  wm__bring_other_forward
  wm__below "$other" "$X_JOVIK_WINDOW" ||
    x_fail "$1: main window $X_JOVIK_WINDOW below the window $other brought forward: $(wm__order)"
  x__main_above || x_fail "$1: ABOVE lost when another window came forward: $X__SEEN"
}

# wm__expect_at_bottom WHAT: not kept above, and behind every other window, also once the
# manager has finished with what came before.
wm__expect_at_bottom() {
  x_wait 5 "no _NET_WM_STATE_ABOVE on the main window" wm__main_not_above ||
    x_fail "$1: main window still kept above: $X__SEEN"
  x_wait 5 "the main window at the bottom" wm__main_at_bottom ||
    x_fail "$1: main window $X_JOVIK_WINDOW not at the bottom: $X__SEEN"
  wm__bring_other_forward
  wm__main_at_bottom || x_fail "$1: main window $X_JOVIK_WINDOW rose off the bottom: $X__SEEN"
  wm__main_not_above || x_fail "$1: main window kept above later: $X__SEEN"
}

wm__write_temae() { printf '[Jovik]\r\ntsunenitemae=%s\r\n' "$1" >"$X_TMP/app/Jovik.ini"; }

# tsunenitemae=-1 at start: above the other program's windows, also when one comes forward.
wm_case_stacking_on_top_at_start() {
  wm__start_others
  wm__write_temae -1
  wm__launch_jovik "$1"
  wm__expect_on_top "tsunenitemae=-1 at start"
}

# tsunenitemae=1 at start: at the bottom, behind windows that were there before.
wm_case_stacking_bottom_at_start() {
  wm__start_others
  wm__write_temae 1
  wm__launch_jovik "$1"
  wm__expect_at_bottom "tsunenitemae=1 at start"
}

# wm__toggle_on_top_in_settings: opens the settings window, toggles 常に手前に表示 with Space
# and closes the window, which applies the stacking order.
wm__toggle_on_top_in_settings() {
  x_focus_jovik
  x_open_settings
  x_settings_key space
  timeout 5 wmctrl -i -c "$X_SETTINGS_WINDOW" || x_fail "wmctrl could not close the settings window"
  x_wait_hidden "$X_SETTINGS_TITLE" || x_fail "the settings window did not close"
}

# Checking the box and closing the settings window puts the main window on top.
wm_case_stacking_settings_check_on_top() {
  wm__start_others
  wm__launch_jovik "$1"
  wm__expect_at_bottom "default at start"
  wm__toggle_on_top_in_settings
  wm__expect_on_top "checked in the settings window"
}

# Unchecking it sends the main window to the bottom; checking it again puts it back on top.
wm_case_stacking_settings_uncheck_on_top() {
  wm__start_others
  wm__write_temae -1
  wm__launch_jovik "$1"
  wm__expect_on_top "tsunenitemae=-1 at start"
  wm__toggle_on_top_in_settings
  wm__expect_at_bottom "unchecked in the settings window"
  wm__toggle_on_top_in_settings
  wm__expect_on_top "checked again in the settings window"
}

wm__state_of() {
  X__SEEN=$(timeout 5 xprop -id "$1" _NET_WM_STATE WM_STATE 2>/dev/null) || X__SEEN="none"
}

# K, F1 and H show their windows without marking any window as demanding attention (GNOME
# would show a notice at every press).
wm_case_tool_windows_demand_no_attention() {
  x_require_tools xmessage
  x_start_other_window
  x_start_jovik "$1"
  local key title shown
  for key in k F1 h; do
    wm__show_tool "$key"
    shown=$X_FOUND_WINDOW
    # A round trip through the manager: what it did at the map is done then.
    timeout 5 wmctrl -i -a "$other" || x_fail "wmctrl could not activate window $other"
    x_wait 5 "window $other active" eval '[ "$(timeout 5 xdotool getactivewindow)" = "$other" ]' ||
      x_fail "window $other did not become active"
    wm__state_of "$shown"
    [[ $X__SEEN != *DEMANDS_ATTENTION* ]] || x_fail "$key: '$title' demands attention: $X__SEEN"
    wm__state_of "$X_JOVIK_WINDOW"
    [[ $X__SEEN != *DEMANDS_ATTENTION* ]] || x_fail "$key: the main window demands attention: $X__SEEN"
    x_log "$key: '$title' shown without demanding attention"
  done
}

# The manager's own iconic state, read back: WM_STATE and _NET_WM_STATE_HIDDEN.
wm__is_iconic() {
  wm__state_of "$1"
  [[ $X__SEEN == *"window state: Iconic"* || $X__SEEN == *_NET_WM_STATE_HIDDEN* ]]
}
wm__is_normal() {
  wm__state_of "$1"
  [[ $X__SEEN == *"window state: Normal"* && $X__SEEN != *_NET_WM_STATE_HIDDEN* ]] || return 1
  timeout 5 xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# A minimised tool window comes back: K hides it, the next K shows it mapped, in normal state
# and above the other program's window.
wm_case_minimised_tool_window_comes_back() {
  x_require_tools xmessage
  x_start_other_window
  x_start_jovik "$1"
  x_key k
  x_wait_visible "$WM_HISTORY_TITLE" || x_fail "K did not show the calculation history"
  local hist=$X_FOUND_WINDOW
  timeout 5 xdotool windowminimize "$hist" || x_fail "xdotool could not minimise $hist"
  if x_wait 3 "the history window iconic" wm__is_iconic "$hist"; then
    x_log "minimised: $X__SEEN"
  else
    x_log "the manager refused the minimise: $X__SEEN"
  fi
  x_focus_jovik
  x_key k
  x_wait_hidden "$WM_HISTORY_TITLE" || x_fail "K did not hide the minimised history window"
  x_key k
  x_wait_visible "$WM_HISTORY_TITLE" || x_fail "K did not show the history window again"
  hist=$X_FOUND_WINDOW
  x_wait 5 "the history window in normal state" wm__is_normal "$hist" ||
    x_fail "the history window did not come back in normal state: $X__SEEN"
  x_wait 5 "the history window above window $other" wm__below "$other" "$hist" ||
    x_fail "the history window $hist came back below window $other: $(wm__order)"
  x_wait 5 "the main window to keep the focus" x__jovik_has_focus ||
    x_fail "showing the history window again took the focus"
}

wm__is_maximised() {
  wm__state_of "$1"
  [[ $X__SEEN == *_NET_WM_STATE_MAXIMIZED_* ]]
}
wm__not_maximised() { wm__state_of "$1" && [[ $X__SEEN != *_NET_WM_STATE_MAXIMIZED_* ]]; }

# wm__maximise ID: asks the manager to maximise the window; true when it did.
wm__maximise() {
  timeout 5 wmctrl -i -r "$1" -b add,maximized_vert,maximized_horz ||
    x_fail "wmctrl could not ask for a maximise"
  if x_wait 3 "window $1 maximised" wm__is_maximised "$1"; then
    x_log "maximised: $X__SEEN, frame $(x_frame_geometry "$1")"
    return 0
  fi
  x_log "the manager refused the maximise: $X__SEEN"
  return 1
}

# wm__near "L T W H" "L T W H" PIXELS: each figure within PIXELS of the other.
wm__near() {
  local -a a b
  read -r -a a <<<"$1"
  read -r -a b <<<"$2"
  local i d
  for i in 0 1 2 3; do
    d=$((a[i] - b[i]))
    ((d < 0)) && d=$((-d))
    ((d <= $3)) || return 1
  done
}

# A maximised tool window: showing it again brings it back in normal state at its place, and
# the place saved at exit is the normal one, not the screen's size.
wm_case_maximised_tool_window_keeps_normal_place() {
  x_start_jovik "$1"
  x_key k
  x_wait_visible "$WM_HISTORY_TITLE" || x_fail "K did not show the calculation history"
  local hist=$X_FOUND_WINDOW normal saved
  normal=$(x_frame_geometry "$hist") || x_fail "no frame for the history window"
  x_log "normal frame $normal"
  wm__maximise "$hist"
  x_focus_jovik
  x_key k
  x_wait_hidden "$WM_HISTORY_TITLE" || x_fail "K did not hide the maximised history window"
  x_key k
  x_wait_visible "$WM_HISTORY_TITLE" || x_fail "K did not show the history window again"
  hist=$X_FOUND_WINDOW
  x_wait 5 "the history window in normal state" wm__not_maximised "$hist" ||
    x_fail "the history window came back maximised: $X__SEEN"
  x_wait 5 "the history window at its normal place" \
    eval 'X__SEEN=$(x_frame_geometry "$hist"); wm__near "$X__SEEN" "$normal" 2' ||
    x_fail "the history window came back at $X__SEEN, its normal frame was $normal"

  wm__maximise "$hist"
  x_focus_jovik
  x_close_jovik
  local ini="$X_TMP/app/Jovik.ini" key v l t w h
  for key in Left Top Width Height; do
    v=$(x_ini_get "$ini" Jovik "Keisan_$key") || x_fail "no Keisan_$key written"
    saved+="$((v / 15)) "
  done
  read -r l t w h <<<"$saved"
  wm__near "$l $t $w $h" "$normal" 2 ||
    x_fail "saved place of the maximised history window: $l $t $w $h px, normal frame $normal"
  x_log "saved place $l $t $w $h px, normal frame $normal"
}

# Where the manager honours the Motif functions (it then leaves the actions out of
# _NET_WM_ALLOWED_ACTIONS), the tool windows are offered no minimise and no maximise. openbox
# ignores both functions, fluxbox the maximise one.
wm_case_tool_windows_offer_no_minimise_or_maximise() {
  local -a denied
  case $X_WM in
    openbox) denied=() ;;
    fluxbox) denied=(_NET_WM_ACTION_MINIMIZE) ;;
    *) denied=(_NET_WM_ACTION_MINIMIZE _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT) ;;
  esac
  x_start_jovik "$1"
  local key title actions action
  for key in k F1 h; do
    wm__show_tool "$key"
    x_wait 5 "allowed actions on '$title'" eval \
      'actions=$(timeout 5 xprop -id "$X_FOUND_WINDOW" _NET_WM_ALLOWED_ACTIONS 2>/dev/null) &&
       [[ $actions == *_NET_WM_ACTION_CLOSE* ]]' ||
      x_fail "'$title' has no _NET_WM_ALLOWED_ACTIONS"
    for action in "${denied[@]}"; do
      [[ $actions != *"$action"* ]] || x_fail "'$title' offers $action: $actions"
    done
    x_log "'$title': $actions"
  done
}
