#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a screen reader finds over the AT-SPI bus: the program is named Jovik; the main window's
# labels are named 計算結果, 演算子 and 入力 with their texts; the main window itself has the
# focus and is a text holding the whole calculation, "12 ＋ 3" after 12, plus, 3 and "15" after
# Enter, and after Enter it sends an insertion of "15"; the settings window's key boxes are
# named by their rows' captions and show their keys.
# Usage: accessibility_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=x_menu.sh
source "$(dirname "$0")/x_menu.sh"
# shellcheck source-path=SCRIPTDIR source=x_atspi.sh
source "$(dirname "$0")/x_atspi.sh"

x_atspi_require
x_session_start_x
x_atspi_start
x_start_jovik "$1"

# x_expect_object ROLE NAME TEXT WHAT: some object of the tree has exactly these.
x_expect_object() {
  x_wait 10 "$4: $1 '$2' with text '$3'" x__tree_has "$@" && return 0
  printf '%s\n' "$X__SEEN" >&2
  x_fail "$4: no $1 named '$2' with text '$3' in the tree above"
}
x__tree_has() {
  X__SEEN=$(x_atspi_read tree) || return 1
  awk -F'\t' -v role="$1" -v name="$2" -v text="$3" \
    '$2 == role && $3 == name && $4 == text { found = 1 } END { exit !found }' <<<"$X__SEEN"
}

# x_expect_focused NAME TEXT WHAT: the focused object is an editable text named NAME holding TEXT.
x_expect_focused() {
  x_wait 10 "$3: focused text '$2'" x__focused_is "$1" "$2" && return 0
  x_fail "$3: focused object expected an editable text '$1' holding '$2', saw: $X__SEEN"
}
x__focused_is() {
  X__SEEN=$(x_atspi_read focused) || return 1
  local role name states text
  IFS=$'\t' read -r role name states text <<<"$X__SEEN"
  [ "$role" = text ] && [ "$name" = "$1" ] && [ "$text" = "$2" ] &&
    [[ ,$states, == *,editable,* && ,$states, == *,focused,* ]]
}

x_wait 10 "the program on the AT-SPI bus" x__tree_has application Jovik "" ||
  x_fail "no application named Jovik on the AT-SPI bus: $(x_atspi_read tree | head -n 3)"
# The window has no child that takes the focus: it is itself the text a screen reader follows.
labels=(
  "label|計算結果|0"
  "label|演算子|"
  "label|入力|0"
)
for row in "${labels[@]}"; do
  IFS='|' read -r role name text <<<"$row"
  x_expect_object "$role" "$name" "$text" "the main window at start"
done
x_expect_focused Jovik 0 "at start"

# Insertions as they come; Qt learns of a new listener a moment later, so keys go on until
# one insertion has arrived.
events="$X_TMP/atspi-events.log"
"$X_ATSPI_PYTHON" "$X_ATSPI_READ" events >"$events" 2>&1 &
x_track $!
x_wait 15 "the event listener to be ready" grep -qx ready "$events" || x_fail "no listener"
x__insertion_seen() { grep -q $'^object:text-changed:insert\t'"$1"$'\ttext\tfocused\t' "$events"; }
x__probe_listened() {
  x_key Delete 7
  x_wait 1 "an insertion of 7" x__insertion_seen 7
}
x_wait 20 "the program to send insertions to the listener" x__probe_listened ||
  x_fail "no text insertion reached the listener: $(cat "$events")"
x_key Escape

x_key 1 2
x_keycode 86
x_key 3
x_expect_focused Jovik "12 ＋ 3" "after 12 + 3"
x_expect_object label 計算結果 12 "after 12 + 3"
x_expect_object label 演算子 ＋ "after 12 + 3"
x_expect_object label 入力 3 "after 12 + 3"
x_key Return
x_wait 10 "an insertion of 15 from the focused text" x__insertion_seen 15 ||
  x_fail "after Enter no insertion of 15 from the focused text; events: $(cat "$events")"
x_expect_focused Jovik 15 "after Enter"
# From Esc after the last probe to Enter: what a key added at the end alone (2, " ＋ 0"),
# otherwise the whole new text.
inserted=$(awk -F'\t' '$1 == "object:text-changed:insert" { print $2 }' "$events" |
  awk '$0 == "7" { n = 0; next } { seen[n++] = $0 } END { for (i = 0; i < n; i++) print seen[i] }')
expected=$'0\n1\n2\n ＋ 0\n12 ＋ 3\n15'
[ "$inserted" = "$expected" ] ||
  x_fail "insertions after the probe: expected $(printf '%q' "$expected"), saw $(printf '%q' "$inserted")"
x_expect_object label 計算結果 15 "after Enter"
echo "ok: the main window presents 12 ＋ 3, then 15, and announces 15"

# The settings window: each key box is named by its row's caption.
x_open_settings
boxes=(
  "計算結果をメモ|77 (M)"
  "メモ履歴を表示|72 (H)"
  "メモ履歴を消去|82 (R)"
  "計算履歴を表示|75 (K)"
  "計算履歴を消去|73 (I)"
)
for row in "${boxes[@]}"; do
  IFS='|' read -r name text <<<"$row"
  x_expect_object text "$name" "$text" "the settings window's key box"
done
x_expect_object "check box" 常に手前に表示 "" "the settings window"
x_expect_object "check box" フォームの位置を記録 "" "the settings window"
echo "PASS: names, texts and the announcement of the result reach the AT-SPI bus"
