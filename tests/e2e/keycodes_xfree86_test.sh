#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Under the other common keycode numbering (setxkbmap -keycodes xfree86 -layout jp: yen 133,
# ro 211, Home at 97 where evdev has ro) the keys act by their places: 12 + 3 Enter gives 15,
# Home computes nothing, the yen and ro keys take the remainder and are told apart in the
# settings window's key box (220 and 226 in Jovik.ini). A change of keymap while the program
# runs (back to evdev) is read at once: the key at 97 is then the ro key. A virtual keyboard's
# own keymap (keycodes from 8 in typing order, names such as <K2> that are no places, as wtype
# uploads) is read by what its keys type: the 5 at keycode 10 is 5, not 1.
# Usage: keycodes_xfree86_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
: "${X_SESSION_LIMIT:=150}"
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=x_menu.sh
source "$(dirname "$0")/x_menu.sh"

x_require_tools xmodmap

# keycode_is CODE KEYSYM: the server's keymap puts KEYSYM first on keycode CODE.
keycode_is() {
  timeout 5 xmodmap -pke 2>/dev/null | grep -Eq "^keycode +$1 = $2( |\$)"
}

# use_keycodes SET: the jp layout on the keycode set SET (evdev or xfree86), NumLock on.
use_keycodes() {
  timeout 10 setxkbmap -keycodes "$1" -layout jp || x_fail "setxkbmap -keycodes $1 -layout jp failed"
  case $1 in
    xfree86) x_wait 5 "ro at 211, Home at 97" eval 'keycode_is 211 backslash && keycode_is 97 Home' ;;
    evdev) x_wait 5 "ro at 97, Home at 110" eval 'keycode_is 97 backslash && keycode_is 110 Home' ;;
  esac || x_fail "the keymap did not change to the $1 keycodes"
  x__numlock_on || timeout 5 xdotool key 77 || x_fail "could not press Num_Lock"
  x_wait 5 "NumLock on" x__numlock_on || x_fail "NumLock did not turn on"
}

# expect KEYS... = RESULT: the keys (a number of two or more digits is a keycode) from a
# cleared calculation, then Enter and Ctrl+C, put RESULT on the clipboard.
expect() {
  local keys=() k
  while [ "$1" != = ]; do keys+=("$1"); shift; done
  x_key Escape
  for k in "${keys[@]}"; do
    if [[ $k =~ ^[0-9]{2,}$ ]]; then x_keycode "$k"; else x_key "$k"; fi
  done
  x_key Return ctrl+c
  x_expect_clipboard "$2" || x_fail "keys ${keys[*]} Enter gave not $2"
  echo "ok: ${keys[*]} Enter gives $2"
}

# memo_key_becomes KEYCODE CODE: the key KEYCODE pressed in the memo key box is written as
# KeyAddMemo=CODE when the main window closes.
memo_key_becomes() {
  x_open_settings
  # The focus starts on 常に手前に表示; 2 Tabs lead past フォームの位置を記録 to the memo key box.
  x_settings_key Tab Tab "$1"
  x_close_jovik
  local got
  got=$(x_ini_get "$X_TMP/app/Jovik.ini" Key KeyAddMemo) || got="(absent)"
  [ "$got" = "$2" ] || x_fail "keycode $1 in the memo key box: KeyAddMemo=$got, expected $2"
  rm -f -- "$X_TMP/app/Jovik.ini"
  echo "ok: keycode $1 in the memo key box is the key $2"
}

x_session_start_x
use_keycodes xfree86
x_start_jovik "$1"
expect 1 2 86 3 = 15           # 86: keypad plus
expect 1 2 97 5 = 125          # Home: no remainder of 12 by 5
expect 1 7 133 5 = 2           # yen
expect 1 7 211 5 = 2           # ro
memo_key_becomes 211 226       # ro
x_start_jovik "$1"
memo_key_becomes 133 220       # yen

x_start_jovik "$1"
use_keycodes evdev
expect 1 2 110 5 = 125         # Home, now at 110
expect 1 7 97 5 = 2            # ro, now at 97
memo_key_becomes 97 226

# A keymap as a virtual keyboard uploads it.
cat >"$X_TMP/typed.xkb" <<'KEYMAP'
xkb_keymap {
  xkb_keycodes "typed" {
    minimum = 8;
    maximum = 255;
    <K0> = 8; <K1> = 9; <K2> = 10; <K3> = 11; <K4> = 12; <K5> = 13; <K6> = 14; <K7> = 15;
    <K8> = 16; <K9> = 17;
  };
  xkb_types { include "complete" };
  xkb_compat { include "complete" };
  xkb_symbols "typed" {
    key <K2> { [ 5 ] };
    key <K3> { [ Return ] };
    key <K4> { [ plus ] };
    key <K5> { [ Control_L ] };
    key <K6> { [ c ] };
    key <K7> { [ yen ] };
    key <K8> { [ Escape ] };
    key <K9> { [ 2 ] };
    modifier_map Control { <K5> };
  };
};
KEYMAP
x_start_jovik "$1"
timeout 10 xkbcomp -w 0 "$X_TMP/typed.xkb" "$DISPLAY" >"$X_TMP/xkbcomp.log" 2>&1 ||
  x_fail "xkbcomp could not load the virtual keyboard's keymap"
x_wait 5 "5 at keycode 10, Return at 11" eval 'keycode_is 10 5 && keycode_is 11 Return' ||
  x_fail "the virtual keyboard's keymap did not take effect"
expect 10 10 12 10 = 60        # 5 5 + 5
expect 10 10 15 17 = 1         # 5 5 yen 2
x_close_jovik
echo "PASS: keys act by their places under the xfree86 keycodes and after a change of keymap"
