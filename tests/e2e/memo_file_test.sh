#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# M notes the accumulator as a memo (shown in the caption, newest first); Ctrl+S appends all
# memos as one line to JVKmemo.txt beside the program, newest first, each as "[text] ", then
# CR LF. A second save appends the same line; lines of earlier runs stay; a save with no memos
# writes nothing; R clears the memos but not the file.
# Usage: memo_file_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

x_require_tools cmp od

expect_caption() { x_expect_caption "$1" || x_fail "wrong caption"; }

x__size_is() { [ "$(stat -c %s "$1" 2>/dev/null)" = "$2" ]; }

# expect_memo_file EXPECTED_FILE: waits until JVKmemo.txt has the expected length, then
# compares every byte.
expect_memo_file() {
  local memo="$X_TMP/app/JVKmemo.txt" size
  size=$(stat -c %s "$1")
  x_wait 5 "JVKmemo.txt to reach $size bytes" x__size_is "$memo" "$size" || true
  if ! cmp -s "$1" "$memo"; then
    echo "expected:" >&2
    od -c "$1" >&2
    echo "JVKmemo.txt:" >&2
    if [ -e "$memo" ]; then od -c "$memo" >&2; else echo "(missing)" >&2; fi
    x_fail "JVKmemo.txt differs from what was expected"
  fi
}

x_session_start_x
memo="$X_TMP/app/JVKmemo.txt"
want="$X_TMP/want.txt"

# First run: no memo file yet.
x_start_jovik "$1"
# A save with no memos creates nothing. Ctrl+C afterwards shows that the save was handled.
x_key 3 Return ctrl+s ctrl+c
x_expect_clipboard 3 || x_fail "3 Enter Ctrl+C did not copy 3"
[ -e "$memo" ] && x_fail "Ctrl+S with no memos created JVKmemo.txt: $(od -c "$memo")"

x_key 1 2 Return m
expect_caption "Jovik [12]"
x_key 1 5 Return m
expect_caption "Jovik [15] [12]"
x_key ctrl+s
printf '[15] [12] \r\n' >"$want"
expect_memo_file "$want"
echo 'ok: first save wrote "[15] [12] " and CR LF'

x_key ctrl+s
printf '[15] [12] \r\n[15] [12] \r\n' >"$want"
expect_memo_file "$want"
expect_caption "Jovik [15] [12]"
echo "ok: second save appended the same line"

# The same value twice, and a negative one, noted after a clear.
x_key r
expect_caption "Jovik"
x_key ctrl+s 4 Return ctrl+c
x_expect_clipboard 4 || x_fail "4 Enter Ctrl+C did not copy 4"
expect_memo_file "$want"
x_key m m 2 Down Return m ctrl+s
expect_caption "Jovik [-2] [4] [4]"
printf '[-2] [4] [4] \r\n' >>"$want"
expect_memo_file "$want"
echo "ok: R cleared the memos, not the file; repeated and negative memos saved"
x_close_jovik

# Second run: a memo file left by an earlier run (with CP932 text and no line end at its end:
# the new line starts on a line of its own).
printf 'old line one\r\n\x83\x81\x83\x82 [7] \r\nno line end' >"$memo"
cp "$memo" "$want"
x_start_jovik "$1"
expect_caption "Jovik"
x_key 9 Return m ctrl+s
printf '\r\n[9] \r\n' >>"$want"
expect_memo_file "$want"
echo "ok: a memo file of an earlier run keeps its lines"
echo "PASS: memos noted, saved and appended exactly"
