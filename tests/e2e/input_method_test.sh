#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# With fcitx5 and mozc in Japanese (hiragana) mode, the program takes keys exactly as without
# an input method: the main window calculates and notes memos, and the settings window's key
# boxes capture the key itself (J in the memo-history box becomes 74 (J)) instead of showing a
# preedit "j" and a candidate window. Closing the main window writes the captured keys.
# Usage: input_method_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=x_menu.sh
source "$(dirname "$0")/x_menu.sh"
# shellcheck source-path=SCRIPTDIR source=x_input_method.sh
source "$(dirname "$0")/x_input_method.sh"

x_im_require
x_session_start_x
x_im_start
x_im_start_jovik "$1"
ini="$X_TMP/app/Jovik.ini"

# The main window: digits, the keypad plus (keycode 86), Enter, a letter key and Ctrl+C.
x_key 1 2
x_keycode 86
x_key 3 Return ctrl+c
x_expect_clipboard 15 || x_fail "1 2 + 3 Enter with Japanese input on did not give 15"
x_key m
x_expect_caption "Jovik [15]" || x_fail "M with Japanese input on noted no memo"
echo "ok: the main window takes digits, operators and letters with Japanese input on"

# The key box txtH (memo history) lies 3 Tabs after the first check box. Its inside, away from
# the focus frame: frame1 at 4,44, the box at 100,36 in it, 53 x 18.
box_pixels() { x_window_pixels "$X_SETTINGS_WINDOW" 47 12 107 83; }
if [ -n "${JOVIK_E2E_SHOTS:-}" ]; then
  box_pixels() {
    import -window "$X_SETTINGS_WINDOW" "$JOVIK_E2E_SHOTS/settings-${EPOCHREALTIME/./}.png" >&2
    x_window_pixels "$X_SETTINGS_WINDOW" 47 12 107 83
  }
fi
x_open_settings
x_settings_key Tab Tab Tab
before=$(box_pixels)
x_settings_key j
x__box_changed() { after=$(box_pixels) && [ "$after" != "$before" ]; }
x_wait 5 "the memo-history key box to change" x__box_changed ||
  x_fail "the memo-history key box did not change after J"
# R's box (txtR), one Tab further: k a Enter would commit か there; the last key is captured.
x_settings_key Tab k a Return

# What the box shows now is what a fresh window shows for the stored key: 74 (J), no preedit.
timeout 5 wmctrl -i -c "$X_SETTINGS_WINDOW" || x_fail "could not close the settings window"
x_wait_hidden "$X_SETTINGS_TITLE" || x_fail "the settings window stayed open"
# A click gives the box the focus without selecting its text, as after the key.
x_focus_jovik
x_open_settings
read -r sx sy _ <<<"$(x_client_geometry "$X_SETTINGS_WINDOW")" ||
  x_fail "no geometry of the settings window"
x_pointer_to $((sx + 130)) $((sy + 89))
timeout 5 xdotool click 1 || x_fail "xdotool click 1 failed"
x__box_as_before() { [ "$(box_pixels)" = "$after" ]; }
x_wait 5 "the reopened box to look as after J" x__box_as_before ||
  x_fail "after J the memo-history key box showed something else than a fresh window does" \
    "for the stored key (a preedit?)"
x_im_expect_still_on "the keys in the settings window"

x_focus_jovik
x_close_jovik
for pair in KeyViewMemo=74 KeyRefMemo=13 KeyAddMemo=77 KeyViewHist=75 KeyRefHist=73; do
  got=$(x_ini_get "$ini" Key "${pair%%=*}") || got="(absent)"
  [ "$got" = "${pair#*=}" ] || {
    tr -d '\r' <"$ini" >&2
    x_fail "with Japanese input on: ${pair%%=*}=$got, expected ${pair#*=}"
  }
done
echo "ok: J and k a Enter in the key boxes were captured as keys (KeyViewMemo=74, KeyRefMemo=13)"
echo "PASS: with fcitx5 and mozc in Japanese mode every window takes keys as without them"
