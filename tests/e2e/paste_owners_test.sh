#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Ctrl+V against clipboard owners that misbehave or hold a lot: a frozen owner and one that
# lists its targets but never sends the text each paste 0 within a second, and the digits typed
# right after the paste still arrive, in order; the program's own copy pastes back; 10 MB
# texts (sent by xclip in increments) give the number at their start.
# Usage: paste_owners_test.sh PATH_TO_JOVIK PATH_TO_CLIPBOARD_OWNER
set -u
[ $# -eq 2 ] || { echo "usage: $0 PATH_TO_JOVIK PATH_TO_CLIPBOARD_OWNER" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
OWNER_TOOL=$2
[ -x "$OWNER_TOOL" ] || { echo "no helper at '$OWNER_TOOL'" >&2; exit 2; }
# Each case is a hang guard, not a benchmark: a paste that waits for its owner takes 10-30 s.
CASE_SECONDS=5

x_session_start "$1"

clipboard_owner() { timeout 5 "$OWNER_TOOL" owner; }

x__owner_is_not() {
  local now
  now=$(clipboard_owner) || return 1
  [ "$now" != 0 ] && [ "$now" != "$1" ]
}

# Waits until a new owner has taken the clipboard from PREVIOUS; prints the new owner.
wait_new_owner() {
  x_wait "$2" "$3" x__owner_is_not "$1" || return 1
  clipboard_owner
}

# serve_file FILE: xclip owns the CLIPBOARD with the file's bytes; sets CLIP_PID.
serve_file() {
  local before
  before=$(clipboard_owner) || x_fail "cannot ask for the clipboard's owner"
  xclip -quiet -selection clipboard -i "$1" >>"$X_TMP/xclip.log" 2>&1 &
  CLIP_PID=$!
  x_track "$CLIP_PID"
  OWNER=$(wait_new_owner "$before" 10 "xclip to own the clipboard") || x_fail "xclip took no clipboard"
}

# finish_case NAME EXPECTED: the keys of the case have been sent; Jovik's Ctrl+C at their end
# must take the clipboard over with EXPECTED within CASE_SECONDS of the start of the case.
finish_case() {
  local name=$1 expected=$2 elapsed
  wait_new_owner "$OWNER" "$CASE_SECONDS" "Jovik's copy at the end of: $name" >/dev/null ||
    x_fail "$name: Jovik did not copy within ${CASE_SECONDS}s (a paste still waiting?)"
  x_expect_clipboard "$expected" "$CASE_SECONDS" || x_fail "$name: wrong result"
  elapsed=$(((${EPOCHREALTIME/./} - CASE_START) / 1000))
  ((elapsed < CASE_SECONDS * 1000)) || x_fail "$name: took ${elapsed} ms"
  echo "PASS: $name ($expected, ${elapsed} ms)"
}

# 7, the paste (the entry becomes 0), then 4 and 2 typed while the paste waits: 42, not 742.
typed_over_paste() { x_key 7 ctrl+v 4 2 Return ctrl+c; }

# --- A frozen owner: xclip stopped by SIGSTOP still owns the clipboard ----------------------
printf '123' >"$X_TMP/small.txt"
serve_file "$X_TMP/small.txt"
kill -STOP "$CLIP_PID"
CASE_START=${EPOCHREALTIME/./}
typed_over_paste
finish_case "frozen owner" 42
kill -CONT "$CLIP_PID"

# --- An owner that lists TARGETS but never sends the text ------------------------------------
before=$(clipboard_owner)
"$OWNER_TOOL" no-data >"$X_TMP/no_data.log" 2>&1 &
x_track $!
OWNER=$(wait_new_owner "$before" 10 "the owner without data") || x_fail "the owner without data took no clipboard"
CASE_START=${EPOCHREALTIME/./}
typed_over_paste
finish_case "owner that never sends its text" 42

# --- Jovik's own copy, pasted back while it owns the clipboard -------------------------------
CASE_START=${EPOCHREALTIME/./}
x_key 1 2 Return ctrl+c
OWNER=$(wait_new_owner "$OWNER" "$CASE_SECONDS" "Jovik's copy of 12") || x_fail "Jovik did not copy 12"
x_expect_clipboard 12 || x_fail "the copy of 12"
x_key Escape 5
x_keycode 86
# Nothing else can take the clipboard now, so the copy of 17 is checked by its text alone.
x_key ctrl+v Return ctrl+c
x_expect_clipboard 17 "$CASE_SECONDS" || x_fail "own copy: 5 + pasted 12 is not 17"
echo "PASS: the program's own copy pasted back (5 + 12 = 17)"

# --- 10 MB texts, which xclip sends in increments --------------------------------------------
big_case() {
  local name=$1 expected=$2
  serve_file "$X_TMP/big.txt"
  CASE_START=${EPOCHREALTIME/./}
  x_key ctrl+v Return ctrl+c
  finish_case "$name" "$expected"
  # xclip ends once it has lost the clipboard, unless it still waits for a transfer to go on.
  x_wait 10 "xclip to end after its transfer" x__jovik_clip_ended ||
    x_fail "$name: xclip still waits: the transfer was left unfinished"
}
x__jovik_clip_ended() { ! x__alive "$CLIP_PID"; }

head -c 10000000 /dev/zero | tr '\0' 7 >"$X_TMP/big.txt"
big_case "10 MB of digits" 1.79769313486232E+308
# 7.777... with all of its ten million digits placed by the exponent at their very end.
{ head -c 9999990 /dev/zero | tr '\0' 7; printf 'E-9999989'; } >"$X_TMP/big.txt"
big_case "10 MB of digits and an exponent" 7.77777777777778
# The number ends after a few characters; the rest of the 10 MB is never needed.
{ printf ' -12.5e1 '; head -c 10000000 /dev/zero | tr '\0' x; } >"$X_TMP/big.txt"
big_case "a number and 10 MB of text" -125
