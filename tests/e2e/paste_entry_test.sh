#!/usr/bin/env bash
# Ctrl+V takes the leading number of the clipboard text "3.14abc" into the entry; Enter makes
# it the accumulator, Ctrl+C copies it back as "3.14".
# Usage: paste_entry_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

x_session_start "$1"
# xclip keeps serving the text until Jovik's copy takes the clipboard over.
x_put_clipboard "3.14abc"
x_key ctrl+v Return ctrl+c
x_expect_clipboard 3.14 || exit 1
echo "PASS: 3.14abc pasted and copied back as 3.14"
