# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Cases of the window-manager table: window places survive restarts without drift.
#
# A window's place is its outer frame in twips; at a display scale s a device pixel is 15/s
# twips, so a frame edge of d device pixels is the place t when |t * s / 15 - d| <= 1/2. Every
# case restarts the program five times and wants the settings file to hold the same places
# after each close, and every shown window to stand at the place the file holds.

# key | title | settings key prefix
places__windows=(
  "-|Jovik|Main"
  "h|Jovik - メモ履歴|History"
  "k|Jovik - 計算履歴|Keisan"
  "F1|Jovik - 簡易ヘルプ|JVHel"
)
places__edges=(Left Top Width Height)

places__ini() { echo "$X_TMP/app/Jovik.ini"; }

# The twelve place keys and the main window's two, one "key=value" a line.
places__saved() {
  local c key title prefix edge value
  for c in "${places__windows[@]}"; do
    IFS='|' read -r key title prefix <<<"$c"
    for edge in "${places__edges[@]}"; do
      [ "$prefix" = Main ] && [[ $edge == Width || $edge == Height ]] && continue
      value=$(x_ini_get "$(places__ini)" Jovik "${prefix}_$edge") || value="(absent)"
      echo "${prefix}_$edge=$value"
    done
  done
}

# places__show KEY TITLE: shows a tool window (or takes the main window for "-"); its id goes
# to X_FOUND_WINDOW.
places__show() {
  if [ "$1" = - ]; then
    X_FOUND_WINDOW=$X_JOVIK_WINDOW
    return
  fi
  x_key "$1"
  x_wait_visible "$2" || x_fail "$1 did not show '$2'"
}

places__hide() {
  x_key "$1"
  x_wait_hidden "$2" || x_fail "$1 did not hide '$2'"
}

# True when device pixels PX stand for twips T at scale S.
places__near() {
  awk -v px="$1" -v t="$2" -v s="$3" 'BEGIN { d = t * s / 15 - px; exit !(d <= 0.5 && d >= -0.5) }'
}

# places__frame_at ID PREFIX: the window's frame stands where the file's keys of PREFIX say
# (the main window: its left and top only). X__SEEN keeps the frame seen.
places__frame_at() {
  local id=$1 prefix=$2 i want px
  X__SEEN=$(x_frame_geometry "$id") || { X__SEEN="no frame"; return 1; }
  read -r -a px <<<"$X__SEEN"
  for i in 0 1 2 3; do
    [ "$prefix" = Main ] && ((i >= 2)) && continue
    want=$(x_ini_get "$(places__ini)" Jovik "${prefix}_${places__edges[i]}") || return 1
    places__near "${px[i]}" "$want" "${QT_SCALE_FACTOR:-1}" || return 1
  done
}

places__expect_frame() {
  local id=$1 prefix=$2 what=$3
  x_wait 5 "$what at its saved place" places__frame_at "$id" "$prefix" && return 0
  x_fail "$what: frame $X__SEEN (device pixels) at scale ${QT_SCALE_FACTOR:-1}," \
    "the file holds: $(places__saved | grep "^${prefix}_" | tr '\n' ' ')"
}

# places__expect_unchanged WANT_FILE WHAT: the places in the file are those of WANT_FILE.
places__expect_unchanged() {
  local got
  got=$(places__saved)
  [ "$got" = "$(cat "$1")" ] && return 0
  diff "$1" <(echo "$got") >&2
  x_fail "$2: the places in Jovik.ini drifted"
}

# places__restarts BINARY TIMES PATTERN: starts and closes the program TIMES times. At start r
# (from 1) the tool window i (1 to 3) is, by digit ((r + i) % 3) of PATTERN's rule: 0 never
# shown, 1 shown and left shown at the close, 2 shown and hidden again before the close.
# "all" shows every tool window at every start. Each shown window must stand at its saved
# place, and each close must leave the places of the file as they were.
places__restarts() {
  local binary=$1 times=$2 pattern=$3 r i state c key title prefix
  local want="$X_TMP/places-want.txt"
  places__saved >"$want"
  for ((r = 1; r <= times; r++)); do
    x_start_jovik "$binary"
    places__expect_frame "$X_JOVIK_WINDOW" Main "start $r: main window"
    i=0
    for c in "${places__windows[@]:1}"; do
      i=$((i + 1))
      IFS='|' read -r key title prefix <<<"$c"
      state=1
      [ "$pattern" = all ] || state=$(((r + i) % 3))
      [ "$state" = 0 ] && continue
      places__show "$key" "$title"
      places__expect_frame "$X_FOUND_WINDOW" "$prefix" "start $r: '$title'"
      [ "$state" = 2 ] && places__hide "$key" "$title"
    done
    x_close_jovik
    places__expect_unchanged "$want" "close $r"
  done
}

# No settings file: the first close writes the default places, and five more starts, with the
# tool windows never shown and then all shown, keep them.
wm_case_places_defaults() {
  local want="$X_TMP/defaults.ini"
  printf '%s\r\n' "${X_DEFAULT_INI_LINES[@]}" >"$want"
  x_start_jovik "$1"
  x_close_jovik
  cmp -s "$want" "$(places__ini)" || {
    diff <(tr -d '\r' <"$want") <(tr -d '\r' <"$(places__ini)") >&2
    x_fail "the first close did not write the default file"
  }
  places__restarts "$1" 2 none
  places__restarts "$1" 3 all
  cmp -s "$want" "$(places__ini)" || x_fail "the default file changed over five starts"
}

# Places from the file: the tool windows shown, shown and hidden again, or never shown at
# the close, in turns; none of them moves.
wm_case_places_shown_or_hidden() {
  printf '%s\r\n' "[Jovik]" "Main_Left=4500" "Main_Top=6000" \
    "History_Left=300" "History_Top=2400" "History_Width=2250" "History_Height=3000" \
    "Keisan_Left=7500" "Keisan_Top=1500" "Keisan_Width=3300" "Keisan_Height=2700" \
    "JVHel_Left=6000" "JVHel_Top=7200" "JVHel_Width=4200" "JVHel_Height=3600" >"$(places__ini)"
  places__restarts "$1" 5 turns
}

# places__move ID MOVE: moves and resizes a window through the window manager, as a user
# would, and waits until the manager has handled it. MOVE is "wmctrl G,X,Y,W,H" (-e; gravity G 1
# places the frame, 0 the client as the window asks; -1 keeps a value) or "xdotool X Y [W H]"
# (the client's place, then its size).
places__move() {
  local id=$1 tool a b w h before
  read -r tool a b w h <<<"$2"
  before=$(x_frame_geometry "$id")
  if [ "$tool" = wmctrl ]; then
    timeout 5 wmctrl -i -r "$id" -e "$a" || x_fail "wmctrl -e $a failed"
  else
    timeout 5 xdotool windowmove --sync "$id" "$a" "$b" || x_log "windowmove did not confirm"
    if [ -n "$w" ]; then
      timeout 5 xdotool windowsize --sync "$id" "$w" "$h" || x_log "windowsize did not confirm"
    fi
  fi
  x_wait 5 "the window to move from $before" places__frame_changed "$id" "$before" ||
    x_fail "the window did not move from $before"
  # A move and a size are two requests: the manager has handled both once it has answered a
  # later one.
  x_wm_sync "$id"
}

places__frame_changed() { [ "$(x_frame_geometry "$1")" != "$2" ]; }

# places__moved_case BINARY MOVE...: every window, in the order of the table, moved by its MOVE
# (see places__move; "-" leaves it where it opened) through the window manager; the close
# saves where they stand, and five starts, with the tool windows shown, hidden or never shown
# in turns, bring them back there and save the same places.
places__moved_case() {
  local binary=$1 c key title prefix move
  shift
  x_start_jovik "$binary"
  for c in "${places__windows[@]}"; do
    IFS='|' read -r key title prefix <<<"$c"
    move=$1
    shift
    places__show "$key" "$title"
    if [ "$move" = - ]; then
      frame[$prefix]=-
      continue
    fi
    places__move "$X_FOUND_WINDOW" "$move"
    frame[$prefix]=$(x_frame_geometry "$X_FOUND_WINDOW")
    x_log "'$title' moved by $move to ${frame[$prefix]}"
  done
  x_close_jovik
  # The file holds where the moved ones stood at the close, and the defaults of the others.
  for c in "${places__windows[@]}"; do
    IFS='|' read -r key title prefix <<<"$c"
    if [ "${frame[$prefix]}" = - ]; then
      places__saved | grep "^${prefix}_" | while read -r line; do
        printf '%s\n' "${X_DEFAULT_INI_LINES[@]}" | grep -qx -- "$line" ||
          x_fail "'$title' was not moved, yet the file holds $line"
      done || exit 1
      continue
    fi
    places__frame_is_saved "${frame[$prefix]}" "$prefix" ||
      x_fail "'$title' stood at ${frame[$prefix]}; the file holds" \
        "$(places__saved | grep "^${prefix}_" | tr '\n' ' ')"
  done
  places__restarts "$binary" 5 turns
}

places__frame_is_saved() {
  local px want i
  read -r -a px <<<"$1"
  for i in 0 1 2 3; do
    [ "$2" = Main ] && ((i >= 2)) && continue
    want=$(x_ini_get "$(places__ini)" Jovik "${2}_${places__edges[i]}") || return 1
    places__near "${px[i]}" "$want" "${QT_SCALE_FACTOR:-1}" || return 1
  done
}

wm_case_places_moved() {
  local -A frame=()
  places__moved_case "$1" "wmctrl 0,500,10,-1,-1" "wmctrl 1,400,300,150,250" \
    "xdotool 300 200 200 150" "xdotool 30 420 220 180"
}

# At display scales 1.25, 1.5 and 1.75, with no settings file: the main window and the history
# window at their default places, the memo and help windows moved to odd device pixels; five
# starts keep the places that the first close saved.
wm_case_places_scaled() {
  local scale
  local -A frame=()
  for scale in 1.25 1.5 1.75; do
    export QT_SCALE_FACTOR=$scale
    rm -f -- "$(places__ini)"
    x_log "--- scale $scale"
    places__moved_case "$1" - "wmctrl 1,41,317,173,251" - "xdotool 97 403 231 187"
  done
}

# Sizes that no screen can show, or none at all, give windows of a usable size, which the
# close saves back; positions far off the screen stay as the file says.
wm_case_places_absurd_sizes() {
  printf '%s\r\n' "[Jovik]" "Main_Left=0" "Main_Top=0" \
    "History_Left=0" "History_Top=570" "History_Width=0" "History_Height=-2940" \
    "Keisan_Left=1770" "Keisan_Top=570" "Keisan_Width=2147483647" "Keisan_Height=2147483647" \
    "JVHel_Left=2147483647" "JVHel_Top=-2147483648" "JVHel_Width=-1" "JVHel_Height=1" \
    >"$(places__ini)"
  x_start_jovik "$1"
  local c key title prefix w h
  for c in "${places__windows[@]:1:2}"; do
    IFS='|' read -r key title prefix <<<"$c"
    places__show "$key" "$title"
    read -r _ _ w h <<<"$(x_frame_geometry "$X_FOUND_WINDOW")"
    ((w >= 30 && h >= 30 && w <= 1024 && h <= 768)) ||
      x_fail "'$title' has a frame of $w x $h pixels on a 1024 x 768 screen"
  done
  x_close_jovik
  local edge value most
  for prefix in History Keisan JVHel; do
    for edge in Width Height; do
      value=$(x_ini_get "$(places__ini)" Jovik "${prefix}_$edge") || x_fail "${prefix}_$edge absent"
      most=$((15 * 768))
      [ "$edge" = Width ] && most=$((15 * 1024))
      ((value >= 450 && value <= most)) ||
        x_fail "${prefix}_$edge=$value saved: not a usable size"
    done
  done
  value=$(x_ini_get "$(places__ini)" Jovik JVHel_Left)
  [ "$value" = 2147483647 ] || x_fail "JVHel_Left=$value saved for a window never shown"
}
