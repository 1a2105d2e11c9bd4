#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the close of the main window leaves in Jovik.ini besides fresh values: with Form_Save
# other than 1 the twelve place keys stay as they were (or absent) even after windows were
# moved, while the places are still applied at start; keys, sections and comments that the
# program does not know stay where they were; assigned key codes are used and kept.
# Usage: settings_keep_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

x_require_tools cmp od

keys_default=("[Key]" "KeyAddMemo=77" "KeyRefMemo=82" "KeyViewMemo=72" "KeyViewHist=75"
  "KeyRefHist=73")
places_default=("Main_Left=0" "Main_Top=0"
  "History_Left=0" "History_Top=570" "History_Width=1770" "History_Height=2940"
  "Keisan_Left=1770" "Keisan_Top=570" "Keisan_Width=2010" "Keisan_Height=2940"
  "JVHel_Left=3780" "JVHel_Top=0" "JVHel_Width=2895" "JVHel_Height=3510")
# Places off the defaults, all whole pixels: main 100,100; memo window 400,300 150x200;
# calculation history 200,200 200x150; help 500,50 200x240.
places_moved=("Main_Left=1500" "Main_Top=1500"
  "History_Left=6000" "History_Top=4500" "History_Width=2250" "History_Height=3000"
  "Keisan_Left=3000" "Keisan_Top=3000" "Keisan_Width=3000" "Keisan_Height=2250"
  "JVHel_Left=7500" "JVHel_Top=750" "JVHel_Width=3000" "JVHel_Height=3600")

x_session_start_x
ini="$X_TMP/app/Jovik.ini"
want="$X_TMP/want.ini"

# seed LINE...: writes Jovik.ini with CR LF line ends.
seed() { printf '%s\r\n' "$@" >"$ini"; }
expect() { printf '%s\r\n' "$@" >"$want"; }

expect_ini() {
  cmp -s "$want" "$ini" && return 0
  diff <(tr -d '\r' <"$want") <(tr -d '\r' <"$ini") >&2
  echo "Jovik.ini:" >&2
  od -c "$ini" >&2
  x_fail "$1: Jovik.ini is not as expected"
}

show() {
  x_key "$1"
  x_wait_visible "$2" || x_fail "$1 did not show '$2'"
}

# move_windows: moves the main window and the calculation history through the window manager.
move_windows() {
  x__find_visible '^Jovik - 計算履歴$' || show k "Jovik - 計算履歴"
  timeout 5 xdotool windowmove --sync "$X_FOUND_WINDOW" 350 260 || x_log "windowmove did not confirm"
  timeout 5 xdotool windowsize --sync "$X_FOUND_WINDOW" 180 120 || x_log "windowsize did not confirm"
  x_wait 5 "the calculation history at 180x120" x_client_size_is "$X_FOUND_WINDOW" "180 120" ||
    x_fail "the calculation history was not resized: $X__SEEN"
  timeout 5 wmctrl -i -r "$X_JOVIK_WINDOW" -e 0,420,30,-1,-1 || x_fail "wmctrl -e failed"
  # wmctrl places the client: its frame goes to 419,10.
  x_expect_frame "$X_JOVIK_WINDOW" "419 10 248 39" "moved main window" ||
    x_fail "the main window did not move"
  # The manager told the program of each move before it sends the close request, and the
  # program handles its events in order: the close sees the windows where they now stand.
}

# expect_places_moved: the windows stand where places_moved puts them.
expect_places_moved() {
  local l t
  read -r l t _ <<<"$(x_frame_geometry "$X_JOVIK_WINDOW")"
  [ "$l $t" = "100 100" ] || x_fail "$1: main window frame at $l,$t, expected 100,100"
  show h "Jovik - メモ履歴"
  x_expect_frame "$X_FOUND_WINDOW" "400 300 150 200" "$1: memo window" || x_fail "$1: memo window misplaced"
  show k "Jovik - 計算履歴"
  x_expect_frame "$X_FOUND_WINDOW" "200 200 200 150" "$1: calculation history" ||
    x_fail "$1: calculation history misplaced"
  show F1 "Jovik - 簡易ヘルプ"
  x_expect_frame "$X_FOUND_WINDOW" "500 50 200 240" "$1: help window" || x_fail "$1: help window misplaced"
  x_key h k F1
  x_wait_hidden "Jovik - 計算履歴" || x_fail "K did not hide the calculation history"
}

# Form_Save 0 and 2: the places in the file are applied at start but not written at the close.
for fs in 0 2; do
  seed "[Jovik]" "tsunenitemae=1" "Form_Save=$fs" "${places_moved[@]}" "${keys_default[@]}"
  cp "$ini" "$want"
  x_start_jovik "$1"
  expect_places_moved "Form_Save=$fs"
  move_windows
  x_close_jovik
  expect_ini "Form_Save=$fs after windows were moved"
  echo "ok: Form_Save=$fs: places applied at start, place keys left as they were"
done

# Form_Save 0 and no place keys: they stay absent; new keys go after the last of their section.
seed "[Jovik]" "Form_Save=0"
expect "[Jovik]" "Form_Save=0" "tsunenitemae=1" "${keys_default[@]}"
x_start_jovik "$1"
show k "Jovik - 計算履歴"
x_expect_frame "$X_FOUND_WINDOW" "118 38 134 196" "calculation history" ||
  x_fail "Form_Save=0 without places: calculation history not at its default place"
move_windows
x_close_jovik
expect_ini "Form_Save=0 without place keys"
echo "ok: Form_Save=0 without place keys: none written"

# A complete file with keys, sections and comments of its own: unchanged by a start and close.
seed "; kept by hand" "[Jovik]" "tsunenitemae=1" "Colour=red" "Form_Save=1" \
  "${places_default[@]}" "[Other]" "Foo=bar" "; a note" "Baz=1" \
  "${keys_default[@]}" "Extra=5"
cp "$ini" "$want"
x_start_jovik "$1"
x_key k h F1
x_wait_visible "Jovik - 簡易ヘルプ" || x_fail "F1 did not show the help window"
x_close_jovik
expect_ini "complete file with unknown lines"
echo "ok: unknown keys, sections and comments kept in a complete file"

# Only unknown lines: they stay first, the program's keys follow them.
seed "[Other]" "Foo=bar" "; a note" "[Jovik]" "Colour=red"
expect "[Other]" "Foo=bar" "; a note" "[Jovik]" "Colour=red" "tsunenitemae=1" "Form_Save=1" \
  "${places_default[@]}" "${keys_default[@]}"
x_start_jovik "$1"
x_close_jovik
expect_ini "file with unknown lines only"
echo "ok: unknown lines kept, the program's keys added after them"

# Assigned keys: A (65) notes a memo and L (76) shows the calculation history; M and K do not.
seed "[Key]" "KeyAddMemo=65" "KeyViewHist=76"
x_start_jovik "$1"
# Ctrl+C after M and K shows that both were handled before the checks.
x_key 5 Return m k ctrl+c
x_expect_clipboard 5 || x_fail "5 Enter did not give 5"
x__caption_is Jovik || x_fail "M noted a memo although KeyAddMemo is 65: caption $X__SEEN"
x__find_visible '^Jovik - 計算履歴$' && x_fail "K showed the history although KeyViewHist is 76"
x_key a l
x_wait_visible "Jovik - 計算履歴" || x_fail "L (76) did not show the calculation history"
x_expect_caption "Jovik [5]" || x_fail "A (65) did not note 5 as a memo"
x_close_jovik
expect "[Key]" "KeyAddMemo=65" "KeyViewHist=76" "KeyRefMemo=82" "KeyViewMemo=72" "KeyRefHist=73" \
  "[Jovik]" "tsunenitemae=1" "Form_Save=1" "${places_default[@]}"
expect_ini "assigned keys"
echo "ok: assigned key codes used and kept"
echo "PASS: settings file keeps what it should"
