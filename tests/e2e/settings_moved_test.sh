#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Windows moved and resized through the window manager are saved at the close of the main
# window as their outer frames in twips (15 a pixel) and stand at the same places and sizes
# after the next start; two more starts and closes change nothing, also when a moved tool
# window is hidden before the close.
# Usage: settings_moved_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

x_require_tools cmp

# key | title | settings key prefix | how it is moved: xdotool (move, then client size) or
# wmctrl (-e with the client's place and size; -1 keeps a value)
windows=(
  "k|Jovik - 計算履歴|Keisan|xdotool 300 200 200 150"
  "h|Jovik - メモ履歴|History|wmctrl 400,300,150,250"
  "F1|Jovik - 簡易ヘルプ|JVHel|xdotool -30 400 220 180"
  "-|Jovik|Main|wmctrl 500,10,-1,-1"
)

declare -A frame_of # title -> outer frame after the move

show() {
  if [ "$1" = - ]; then
    X_FOUND_WINDOW=$X_JOVIK_WINDOW
  else
    x_key "$1"
    x_wait_visible "$2" || x_fail "$1 did not show '$2'"
  fi
}

# expect_ini_places: the file holds each window's frame in twips.
expect_ini_places() {
  local c key title prefix how i got
  local names=(Left Top Width Height) px
  for c in "${windows[@]}"; do
    IFS='|' read -r key title prefix how <<<"$c"
    read -r -a px <<<"${frame_of[$title]}"
    for i in 0 1 2 3; do
      # The main window has a fixed size: only its place is saved.
      [ "$prefix" = Main ] && ((i >= 2)) && continue
      got=$(x_ini_get "$ini" Jovik "${prefix}_${names[i]}") || got="(absent)"
      [ "$got" = "$((px[i] * 15))" ] ||
        x_fail "$1: ${prefix}_${names[i]}=$got, expected $((px[i] * 15)) for a frame at ${frame_of[$title]}"
    done
  done
}

frame_changed() { [ "$(x_frame_geometry "$1")" != "$2" ]; }

x_session_start_x
ini="$X_TMP/app/Jovik.ini"
x_start_jovik "$1"

for c in "${windows[@]}"; do
  IFS='|' read -r key title prefix how <<<"$c"
  show "$key" "$title"
  id=$X_FOUND_WINDOW
  before=$(x_frame_geometry "$id")
  read -r tool a b cw ch <<<"${how//,/ }"
  if [ "$tool" = xdotool ]; then
    timeout 5 xdotool windowmove --sync "$id" "$a" "$b" || x_log "windowmove did not confirm"
    timeout 5 xdotool windowsize --sync "$id" "$cw" "$ch" || x_log "windowsize did not confirm"
  else
    timeout 5 wmctrl -i -r "$id" -e "0,$a,$b,$cw,$ch" || x_fail "wmctrl -e failed on '$title'"
  fi
  # The window manager answers asynchronously, and the requests in order: once the size of
  # the last one shows, the place of the one before is there too.
  x_wait 5 "'$title' to move" frame_changed "$id" "$before" ||
    x_fail "'$title' did not move from $before"
  if [ "$cw" != -1 ]; then
    x_wait 5 "'$title' at ${cw}x$ch" x_client_size_is "$id" "$cw $ch" ||
      x_fail "'$title' was not resized to ${cw}x$ch: client $X__SEEN"
  fi
  frame_of[$title]=$(x_frame_geometry "$id")
  x_log "'$title' moved from $before to ${frame_of[$title]}"
done

x_close_jovik
expect_ini_places "after the move"
echo "ok: the file holds the moved frames"
cp "$ini" "$X_TMP/moved.ini"

# Next starts: every window comes back where it was left. On the first, the memo window is
# hidden again before the close (its hidden place must be saved all the same).
for round in 1 2; do
  x_start_jovik "$1"
  for c in "${windows[@]}"; do
    IFS='|' read -r key title prefix how <<<"$c"
    show "$key" "$title"
    x_expect_frame "$X_FOUND_WINDOW" "${frame_of[$title]}" "start $((round + 1)): '$title'" ||
      x_fail "'$title' did not come back at its saved place"
  done
  if [ "$round" = 1 ]; then
    x_key h
    x_wait_hidden "Jovik - メモ履歴" || x_fail "h did not hide the memo window"
  fi
  x_close_jovik
  cmp -s "$X_TMP/moved.ini" "$ini" || {
    diff <(tr -d '\r' <"$X_TMP/moved.ini") <(tr -d '\r' <"$ini") >&2
    x_fail "start $((round + 1)): Jovik.ini changed without any window being moved"
  }
  echo "ok: start $((round + 1)): all windows back at their places, file unchanged"
done
echo "PASS: moved and resized windows saved and restored"
