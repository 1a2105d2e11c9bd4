#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The whole program from the keyboard: every key of the main window's key map (keypad and
# punctuation keys by X keycode on the jp layout, NumLock on), the five assignable keys with
# their defaults and with codes from a seeded Jovik.ini, the Ctrl keys and the same letters
# alone, the Menu key, the error box, the three tool windows, and the memo and settings files
# across a restart. Each case starts the program afresh in a new, empty folder; one X server
# serves all of them. Every case prints PASS or FAIL with what it expected and what it saw;
# the script fails when any case failed, after running them all.
# Usage: whole_program_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# All cases together; ctest gives the test a little more.
: "${X_SESSION_LIMIT:=360}"
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=x_menu.sh
source "$(dirname "$0")/x_menu.sh"
# shellcheck source-path=SCRIPTDIR source=whole_program_lib.sh
source "$(dirname "$0")/whole_program_lib.sh"

# X keycodes on the jp layout:
#   keypad 0..9: 90 87 88 89 83 84 85 79 80 81; keypad + 86, - 82, * 63, / 106, . 91, Enter 104
#   period 60, slash 61, semicolon 47, minus 20, colon 48, caret 21, yen 132, ro 97, 5 is 14,
#   M is 58, Menu 135
# Ctrl+C at the end of a case copies the accumulator; it comes after the keys under test, so
# a copied value also shows that those keys were handled. Checks that something did NOT
# happen therefore follow a positive one.
cases=(
  # name | seed Jovik.ini | steps | expected

  # The operator keys.
  "keypad plus adds | - | 1 2 #86 3 Return ctrl+c | clip=15"
  "Shift+semicolon (plus) adds | - | 1 2 S+47 3 Return ctrl+c | clip=15"
  "semicolon without Shift does nothing | - | 1 2 #47 3 Return ctrl+c | clip=123"
  "semicolon after Shift was released does nothing | - | 1 S+47 2 #47 3 Return ctrl+c | clip=24"
  "keypad minus subtracts | - | 9 #82 4 Return ctrl+c | clip=5"
  "minus subtracts | - | 9 #20 4 Return ctrl+c | clip=5"
  "Shift+minus (equals) evaluates and leaves no operator | - | 9 #86 4 S+20 ctrl+c ?clip=13 5 Return ctrl+c | clip=5"
  "keypad asterisk multiplies | - | 6 #63 7 Return ctrl+c | clip=42"
  "Shift+colon (asterisk) multiplies | - | 6 S+48 7 Return ctrl+c | clip=42"
  "colon without Shift does nothing | - | 6 #48 7 Return ctrl+c | clip=67"
  "keypad slash divides | - | 8 #106 5 Return ctrl+c | clip=1.6"
  "slash divides | - | 8 #61 5 Return ctrl+c | clip=1.6"
  "caret raises to a power | - | 2 #21 1 0 Return ctrl+c | clip=1024"
  "yen key (132) takes the remainder | - | 1 7 #132 5 Return ctrl+c | clip=2"
  "ro key (97) takes the remainder, sign of the dividend | - | 7 Down #97 2 Return ctrl+c | clip=-1"
  "remainder rounds its operands half to even | - | 6 #60 5 #132 4 Return ctrl+c | clip=2"
  "1 / 3 is rounded to 15 places | - | 1 #106 3 Return ctrl+c | clip=0.333333333333333"
  "0.1 + 0.2 gives 0.3 | - | 0 #60 1 #86 0 #60 2 Return ctrl+c | clip=0.3"
  "an operator with the entry at zero only replaces the operator | - | 5 #106 0 Return ctrl+c | clip=5; noerrorbox"

  # Enter and the editing keys.
  "Enter moves the entry, then evaluates | - | 4 Return ctrl+c ?clip=4 #86 3 Return ctrl+c | clip=7"
  "keypad Enter is Enter | - | 4 #86 3 #104 ctrl+c | clip=7"
  "Backspace deletes the last character and the point | - | 1 #60 5 BackSpace BackSpace 7 #60 2 Return ctrl+c | clip=17.2"
  "Backspace removes a lone digit | - | 1 2 #86 5 BackSpace 3 Return ctrl+c | clip=15"
  "Delete clears the entry only | - | 1 2 #86 3 4 Delete 5 Return ctrl+c | clip=17"
  "Space clears the calculation | - | 1 2 #86 3 space 4 Return ctrl+c | clip=4"
  "Esc clears the calculation | - | 1 2 #86 3 Escape 4 Return ctrl+c | clip=4"
  "Down changes the sign | - | 5 Down Return ctrl+c | clip=-5"
  "Down twice gives the sign back | - | 1 2 Down Down #86 3 Return ctrl+c | clip=15"

  # Digits and the decimal point.
  "main-row digits, leading zeros dropped | - | 0 0 1 2 3 4 5 6 7 8 9 0 Return ctrl+c | clip=1234567890"
  "keypad digits with NumLock on | - | #87 #88 #89 #83 #84 #85 #79 #80 #81 #90 Return ctrl+c | clip=1234567890"
  "period key, zeros after the point kept | - | 0 #60 0 5 Return ctrl+c | clip=0.05"
  "keypad decimal point | - | #90 #91 #90 #84 Return ctrl+c | clip=0.05"
  "a second point is ignored | - | 1 #60 5 #60 2 Return ctrl+c | clip=1.52"
  "Shift+5 types 5 | - | S+14 Return ctrl+c | clip=5"
  "Ctrl+5 types 5 | - | C+14 Return ctrl+c | clip=5"

  # The assignable keys with their defaults.
  "M notes the accumulator, newest first in the title | - | 1 2 Return m 1 5 Return m | caption=Jovik [15] [12]"
  "Shift+M and Ctrl+M note memos too | - | 5 Return S+58 C+58 | caption=Jovik [5] [5]"
  "R clears the memos | - | 1 2 Return m r 3 Return m | caption=Jovik [3]"
  "a memo double-clicked in the memo list goes into the entry | - | 5 Return m h Escape @dblmemo Return ctrl+c | clip=5"
  "R empties the memo list | - | 5 Return m r h Escape @dblmemo Return ctrl+c | clip=0"
  "a history line double-clicked is loaded back | - | 1 2 #86 3 Return k Escape @dblhist Return ctrl+c | clip=15"
  "I clears the calculation history | - | 1 2 #86 3 Return k ?shown=hist i Escape @dblhist Return ctrl+c | clip=0"

  # The three tool windows: show, hide, the window manager's close, shown again.
  "K shows, hides and shows the calculation history; a close hides it | - | k ?shown=hist ?focus 7 Return ctrl+c ?clip=7 k ?hidden=hist k ?shown=hist @wmclose:hist ?hidden=hist k ?shown=hist 8 Return ctrl+c | clip=8; shown=hist; focus"
  "H shows, hides and shows the memo history; a close hides it | - | h ?shown=memo ?focus 7 Return ctrl+c ?clip=7 h ?hidden=memo h ?shown=memo @wmclose:memo ?hidden=memo h ?shown=memo 8 Return ctrl+c | clip=8; shown=memo; focus"
  "F1 shows, hides and shows the help; a close hides it | - | F1 ?shown=help 7 Return ctrl+c ?clip=7 F1 ?hidden=help F1 ?shown=help @wmclose:help ?hidden=help F1 ?shown=help 8 Return ctrl+c | clip=8; shown=help"

  # Assignable keys read from Jovik.ini.
  "KeyAddMemo=65: A notes a memo, M does nothing | [Key] KeyAddMemo=65 | 5 Return m a 6 Return ctrl+c | clip=6; caption=Jovik [5]"
  "KeyAddMemo=13: Enter stays the equals key | [Key] KeyAddMemo=13 | 1 #86 2 Return m ctrl+c | clip=3; caption=Jovik"
  "KeyAddMemo=67: C and Ctrl+C note memos and copy nothing | [Key] KeyAddMemo=67 | 5 Return c ctrl+c | caption=Jovik [5] [5]; noclip"
  "KeyRefMemo=46: Delete keeps clearing the entry, R does nothing | [Key] KeyRefMemo=46 | 5 Return m r 7 Delete Return ctrl+c | clip=5; caption=Jovik [5]"
  "KeyViewMemo=76: L shows the memo history, H does nothing | [Key] KeyViewMemo=76 | h 1 Return ctrl+c ?clip=1 ?hidden=memo l | shown=memo"
  "KeyViewHist=74: J shows the calculation history, K does nothing | [Key] KeyViewHist=74 | k 1 Return ctrl+c ?clip=1 ?hidden=hist j | shown=hist"
  "KeyRefHist=112: F1 clears the history and shows no help | [Key] KeyRefHist=112 | 1 2 #86 3 Return k ?shown=hist F1 Escape @dblhist Return ctrl+c | clip=0; hidden=help"
  "KeyRefHist=112: I no longer clears the history | [Key] KeyRefHist=112 | 1 2 #86 3 Return k ?shown=hist i Escape @dblhist Return ctrl+c | clip=15"
  "KeyViewMemo=75 and KeyViewHist=75: K shows the memo history | [Key] KeyViewMemo=75 | k | shown=memo; hidden=hist"

  # F1 and the Ctrl keys, and the same letters without Ctrl.
  "Ctrl+N starts afresh: calculation, memos, history | - | 1 2 #86 3 Return m 3 #63 ctrl+n m 4 Return ctrl+c ?clip=4 ?caption=Jovik~[0] k Escape @dblhist Return ctrl+c | clip=0"
  "N alone does nothing | - | 1 2 #86 3 Return m 3 #63 n m 4 Return ctrl+c | clip=12; caption=Jovik [3] [15]"
  "Ctrl+C copies the accumulator as shown | - | 2 Down #60 5 Return ctrl+c | clip=-2.5"
  "C alone copies nothing | - | 5 Return c m | caption=Jovik [5]; noclip"
  "Ctrl+V takes the leading number of the clipboard's text | - | @clip:3.14abc ctrl+v Return ctrl+c | clip=3.14"
  "Ctrl+V pastes the leading number, decimals go on | - | @clip:3.14abc ctrl+v 1 Return ctrl+c | clip=3.141"
  "V alone pastes nothing | - | @clip:42 v Return ctrl+c | clip=0"
  "Ctrl+S appends the memos, newest first | - | 5 Return m 7 Return m ctrl+s | memo=[7] [5] \\r\\n; caption=Jovik [7] [5]"
  "Ctrl+S with no memos writes nothing | - | ctrl+s 3 Return ctrl+c | clip=3; nomemo"
  "S alone saves nothing | - | 5 Return m s m | caption=Jovik [5] [5]; nomemo"
  "Ctrl+Y brings back the last result | - | 1 2 #86 3 Return Escape ctrl+y ctrl+c | clip=15"
  "Y alone does nothing | - | 1 2 #86 3 Return Escape y ctrl+c | clip=0"
  "Ctrl+Z brings back the accumulator before the last evaluation | - | 1 2 #86 3 Return ctrl+z ctrl+c | clip=12"
  "Z alone does nothing | - | 1 2 #86 3 Return z ctrl+c | clip=15"
  "right after start Ctrl+Y and Ctrl+Z clear the entry and give 0 | - | 5 ctrl+y Return ctrl+c ?clip=0 7 ctrl+z Return ctrl+c | clip=0"
  "Menu key opens the menu once, Escape closes it | - | @menukey @menuesc 2 Return ctrl+c | clip=2"

  # The error box.
  "-8 ^ 0.5: error box; Return closes it; both 0; Ctrl+Z gives -8 | - | 8 Down #21 0 #60 5 Return ?errorbox @errok ctrl+c ?clip=0 ctrl+z ctrl+c | clip=-8"
  "remainder by 0.4: error box; calculation reset | - | 5 #132 0 #60 4 Return ?errorbox @errok 3 Return ctrl+c | clip=3"
  "product beyond the double range: error box | - | @clip:1e200 ctrl+v #63 ctrl+v Return ?errorbox @errok ctrl+c | clip=0"

  # Files across a restart.
  "memos saved, restart, saved again: two lines, no memos after the start | - | 1 2 Return m ctrl+s ?memo=[12]~\\r\\n @restart ?caption=Jovik 3 4 Return m ctrl+s | memo=[12] \\r\\n[34] \\r\\n"
  "no Jovik.ini while running; the close writes the defaults | - | 5 Return ctrl+c ?clip=5 ?noini @restart | ini=Key.KeyAddMemo=77; ini=Key.KeyViewHist=75; ini=Jovik.Form_Save=1; ini=Jovik.tsunenitemae=1"
  "a seeded key is written back at the close and works after the restart | [Key] KeyAddMemo=65 | @restart 5 Return m a 6 Return ctrl+c | ini=Key.KeyAddMemo=65; clip=6; caption=Jovik [5]"
  "a key assigned in the settings window is written at the close and works after the restart | - | @settings @skey:Tab @skey:Tab @skey:q @closesettings ?noini @restart 5 Return m q 6 Return ctrl+c | ini=Key.KeyAddMemo=81; clip=6; caption=Jovik [5]"
)

x_session_start_x
WP_BIN=$1
WP_ROOT=$X_TMP/cases
mkdir -p "$WP_ROOT"
wp_run_table "${cases[@]}" || exit 1
echo "PASS: whole program"
