# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The right-click menu and the settings window in end-to-end tests; source it after
# x_session.sh.
#
#   x_open_menu_click 100 9        # right click at client point 100,9 of the main window
#   x_menu_choose_keys 1 1         # 編集 → its second item, by Down/Right/Return
#   x_menu_choose_mouse 1 1 4 7 3  # the same with the right button on computed places
#
# The menu is a set of override-redirect windows of the program (Qt popups); each open level
# is one such window. Items are taken to be of equal height, which the popups show.

X_MENU_IDS=()       # the program's visible override-redirect windows, from x_menu_list
X_MENU_WINDOW=""    # the first level of the open menu
X_MENU_GEOM=""      # its "left top width height" on the screen
X_SUBMENU_WINDOW="" # the last submenu that x_wait_submenu saw
X_SUBMENU_GEOM=""

# x_menu_list: puts the program's visible override-redirect windows into X_MENU_IDS.
x_menu_list() {
  local ids id
  X_MENU_IDS=()
  ids=$(timeout 5 xdotool search --all --onlyvisible --pid "$X_JOVIK_PID" \
    2>/dev/null) || return 0
  for id in $ids; do
    timeout 5 xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' &&
      X_MENU_IDS+=("$id")
  done
  return 0
}

x__menu_count_is() {
  x_menu_list
  [ "${#X_MENU_IDS[@]}" = "$1" ]
}

# x_wait_menu_count N [SECONDS]: waits until exactly N menu levels are mapped.
x_wait_menu_count() {
  x_wait "${2:-5}" "$1 open menu level(s)" x__menu_count_is "$1"
}

# x_expect_no_menu_stays WHAT: no menu is mapped now, nor after the program has handled what
# came after the close (a second opening of the same menu would show up after the first one
# closed, and would take the keys of x_sync_jovik). No operator may be pending.
x_expect_no_menu_stays() {
  x_wait_menu_count 0 || x_fail "$1: a menu is still open (${X_MENU_IDS[*]})"
  x_wait 5 "the focus back in the main window" x__jovik_has_focus ||
    x_fail "$1: the main window did not get the focus back (menus: ${X_MENU_IDS[*]})"
  x_sync_jovik "$1"
  x__menu_count_is 0 || x_fail "$1: a menu opened again (${X_MENU_IDS[*]})"
}

x__menu_opened() {
  x__menu_count_is 1 || return 1
  X_MENU_WINDOW=${X_MENU_IDS[0]}
  X_MENU_GEOM=$(x_client_geometry "$X_MENU_WINDOW")
}

# x__await_menu WHAT: waits for the first level of the menu and checks that it opened at the
# pointer.
x__await_menu() {
  x_wait 5 "the menu to open" x__menu_opened || x_fail "$1 opened no menu"
  local pointer mx my
  pointer=$(x_pointer) || pointer="?"
  read -r mx my _ <<<"$X_MENU_GEOM"
  [ "$pointer" = "$mx $my" ] || x_fail "$1: menu at $mx,$my, the pointer at $pointer"
  x_log "$1 opened the menu $X_MENU_WINDOW at $X_MENU_GEOM"
}

# x_pointer X Y: prints "X Y" of the pointer on the screen.
x_pointer() {
  local pX="" pY=""
  eval "$(timeout 5 xdotool getmouselocation --shell 2>/dev/null |
    sed -n 's/^\([XY]\)=\([0-9]*\)$/p\1=\2/p')"
  [ -n "$pX" ] && [ -n "$pY" ] && echo "$pX $pY"
}

# x_pointer_to X Y: moves the pointer to screen point X,Y.
x_pointer_to() {
  # mousemove --sync waits for a motion, which never comes when the pointer is there already.
  [ "$(x_pointer)" = "$1 $2" ] && return 0
  timeout 5 xdotool mousemove --sync "$1" "$2" || x_fail "could not move the pointer to $1,$2"
}

# x_pointer_to_main X Y: moves the pointer to client point X,Y of the main window.
x_pointer_to_main() {
  local cx cy
  read -r cx cy _ <<<"$(x_client_geometry "$X_JOVIK_WINDOW")" ||
    x_fail "no geometry of the main window"
  x_pointer_to $((cx + $1)) $((cy + $2))
}

# x_open_menu_click X Y: a right click at client point X,Y of the main window opens the menu.
x_open_menu_click() {
  x__alive "$X_JOVIK_PID" || x_fail "jovik is no longer running"
  x__menu_count_is 0 || x_fail "a menu is already open before the right click"
  x_pointer_to_main "$1" "$2"
  timeout 5 xdotool click 3 || x_fail "xdotool click 3 failed"
  x__await_menu "a right click at $1,$2 of the main window"
}

# x_open_menu_key: the Menu key (keycode 135), with the main window focused, opens the menu at
# the pointer, wherever that is.
x_open_menu_key() {
  x__menu_count_is 0 || x_fail "a menu is already open before the Menu key"
  x_keycode 135
  x__await_menu "the Menu key"
}

# x_menu_keys KEY...: keys while a menu is open; the popup holds the keyboard grab, so the main
# window's focus is not checked.
x_menu_keys() {
  x__alive "$X_JOVIK_PID" || x_fail "jovik is no longer running"
  timeout 10 xdotool key --delay 60 "$@" || x_fail "xdotool key $* failed"
}

x__submenu_opened() {
  local id
  x_menu_list
  [ "${#X_MENU_IDS[@]}" = 2 ] || return 1
  for id in "${X_MENU_IDS[@]}"; do
    [ "$id" = "$X_MENU_WINDOW" ] && continue
    X_SUBMENU_WINDOW=$id
    X_SUBMENU_GEOM=$(x_client_geometry "$id")
    return 0
  done
  return 1
}

# x_wait_submenu WHAT: waits until the open menu shows one submenu beside its first level.
x_wait_submenu() {
  x_wait 5 "the submenu $1" x__submenu_opened ||
    x_fail "the submenu $1 did not open (menus: ${X_MENU_IDS[*]})"
  x_log "submenu $1: window $X_SUBMENU_WINDOW at $X_SUBMENU_GEOM"
}

# x_menu_choose_keys TOP ITEM: in the open menu, whose first level has no current item, goes
# down to first-level item TOP (from 0), opens it with Right (its first item becomes current)
# and chooses its item ITEM (from 0) with Return.
x_menu_choose_keys() {
  local top=$1 item=$2 downs=() i
  for ((i = 0; i <= top; i++)); do downs+=(Down); done
  x_menu_keys "${downs[@]}" Right
  x_wait_submenu "$top (by keys)"
  downs=()
  for ((i = 0; i < item; i++)); do downs+=(Down); done
  x_menu_keys "${downs[@]}" Return
}

# x__item_point GEOM INDEX COUNT: prints the screen point at the middle of item INDEX of COUNT.
x__item_point() {
  local x y w h
  read -r x y w h <<<"$1"
  echo "$((x + w / 2)) $((y + (2 * $2 + 1) * h / (2 * $3)))"
}

x__click_item() {
  local button=$1 point
  point=$(x__item_point "$2" "$3" "$4")
  # shellcheck disable=SC2086 # two words: x and y
  x_pointer_to $point
  timeout 5 xdotool click "$button" || x_fail "xdotool click $button failed"
}

# x_menu_choose_mouse BUTTON TOP TOP_COUNT ITEM ITEM_COUNT: in the open menu, clicks with the
# left button on first-level item TOP of TOP_COUNT, then with BUTTON on item ITEM of
# ITEM_COUNT of the submenu that opened.
x_menu_choose_mouse() {
  x__click_item 1 "$X_MENU_GEOM" "$2" "$3"
  x_wait_submenu "$2 (by mouse)"
  x__click_item "$1" "$X_SUBMENU_GEOM" "$4" "$5"
}

# x_expect_jovik_ends WHAT: waits until the program has ended on its own, with status 0.
x_expect_jovik_ends() {
  x_wait 5 "jovik to end after $1" x__jovik_ended || x_fail "jovik still runs after $1"
  local rc=0
  wait "$X_JOVIK_PID" 2>/dev/null || rc=$?
  x__untrack "$X_JOVIK_PID"
  [ "$rc" = 0 ] || x_fail "jovik ended with status $rc after $1"
  x_log "jovik (pid $X_JOVIK_PID) ended after $1"
  X_JOVIK_PID=""
  X_JOVIK_WINDOW=""
}

# --- The settings window --------------------------------------------------------------------

X_SETTINGS_TITLE="Jovik - 設定"
X_SETTINGS_WINDOW=""

x__settings_active() {
  local focus active
  focus=$(timeout 5 xdotool getwindowfocus 2>/dev/null) || return 1
  active=$(timeout 5 xdotool getactivewindow 2>/dev/null) || return 1
  [ "$focus" = "$X_SETTINGS_WINDOW" ] && [ "$active" = "$X_SETTINGS_WINDOW" ]
}

# x_expect_settings_active: the settings window is mapped, is the only one and has the focus.
x_expect_settings_active() {
  x_wait_visible "$X_SETTINGS_TITLE" || x_fail "$1: no settings window appeared"
  X_SETTINGS_WINDOW=$X_FOUND_WINDOW
  x_wait 5 "the settings window to be active" x__settings_active ||
    x_fail "$1: the settings window is not active"
  local ids
  ids=$(timeout 5 xdotool search --all --onlyvisible --pid "$X_JOVIK_PID" \
    --name "^$X_SETTINGS_TITLE\$" 2>/dev/null | wc -l)
  [ "$ids" = 1 ] || x_fail "$1: $ids settings windows are shown"
}

# x_open_settings: opens the settings window through 設定 → 設定 of the menu, by keys.
x_open_settings() {
  x_open_menu_click 40 9
  x_menu_choose_keys 3 0
  x_wait_menu_count 0 || x_fail "the menu stayed open after 設定"
  x_expect_settings_active "設定 → 設定"
}

# x_settings_key KEY...: keys into the settings window, which must have the focus.
x_settings_key() {
  x__alive "$X_JOVIK_PID" || x_fail "jovik is no longer running"
  x__settings_active || x_fail "the settings window does not have the focus"
  timeout 10 xdotool key --delay 60 "$@" || x_fail "xdotool key $* failed"
}
