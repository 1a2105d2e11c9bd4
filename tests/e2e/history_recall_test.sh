#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A real double-click on a line of the calculation history loads its operands and operator
# back: Ctrl+C then copies the left operand, Enter computes the line again, and the new result
# is a new line at the end of the list, which can itself be recalled.
# Usage: history_recall_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

# Height of one list line in pixels with the default font at 96 dpi (DejaVu Sans / IPA fonts),
# and the list's border. Clicks aim at the middle of a line, so a pitch a pixel or two off
# still hits the first lines.
: "${X_LIST_PITCH:=14}"
list_border=1

# The calculations typed first, as key groups: digits, operator keycode, digits.
#   keypad + is 86, keypad * is 63, keypad - is 82.
calcs=(
  "1 2|86|3"
  "2 0|63|3"
  "9|82|4"
)
# history line to double-click | accumulator after the recall | result of Enter
# Lines 3 and 4 exist only if the recalls of lines 0 and 1 added their lines.
recalls=(
  "0|12|15"
  "1|20|60"
  "2|9|5"
  "3|12|15"
  "4|20|60"
)

x_session_start_x
x_start_jovik "$1"

for c in "${calcs[@]}"; do
  IFS='|' read -r left op right <<<"$c"
  # shellcheck disable=SC2086 # the digits are separate keys
  x_key $left
  x_keycode "$op"
  # shellcheck disable=SC2086
  x_key $right Return
done
x_key ctrl+c
x_expect_clipboard 5 || x_fail "9 - 4 did not give 5"

x_key k
x_wait_visible "Jovik - 計算履歴" || x_fail "K did not show the calculation history"
hist=$X_FOUND_WINDOW
# The clicks below aim at its lines: first it stands at its first place (the defaults).
x_expect_frame "$hist" "118 38 134 196" "calculation history" ||
  x_fail "the calculation history is not at its first place"
read -r cx cy cw ch <<<"$(x_client_geometry "$hist")" || x_fail "no geometry for the history window"
x_log "history client area at $cx,$cy ${cw}x$ch"

for r in "${recalls[@]}"; do
  IFS='|' read -r line acc result <<<"$r"
  # Esc zeroes the accumulator, so what Ctrl+C copies next comes from the recall.
  x_key Escape ctrl+c
  x_expect_clipboard 0 || x_fail "Esc did not clear the accumulator"
  px=$((cx + 30))
  py=$((cy + list_border + line * X_LIST_PITCH + X_LIST_PITCH / 2))
  ((py < cy + ch)) || x_fail "line $line lies below the list ($py)"
  timeout 5 xdotool mousemove --sync "$px" "$py" || x_fail "mousemove to $px,$py failed"
  timeout 5 xdotool click --repeat 2 --delay 80 1 || x_fail "double-click failed"
  x_key ctrl+c
  x_expect_clipboard "$acc" ||
    x_fail "double-click on history line $line at $px,$py did not load $acc (pitch $X_LIST_PITCH)"
  x_key Return ctrl+c
  x_expect_clipboard "$result" || x_fail "Enter after recalling line $line did not give $result"
  echo "ok: line $line recalled, Enter gives $result"
done
echo "PASS: history lines recalled by double-click and computed again"
