#!/usr/bin/env bash
# 12 + 3 typed on the keyboard, Enter, Ctrl+C: the clipboard holds the result "15".
# Usage: copy_result_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

x_session_start "$1"
x_key 1 2
x_keycode 86 # keypad plus
x_key 3 Return ctrl+c
x_expect_clipboard 15 || exit 1
echo "PASS: 12 + 3 copied as 15"
