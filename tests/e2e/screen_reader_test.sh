#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Orca screen reader speaks the result: after 1, 2, plus, 3 and Enter it says "15", and its
# "where am I" (keypad Enter) reads the main window as a text holding 15; in the settings
# window it reads the memo key box by its caption, 計算結果をメモ, then its key. Orca's speech is
# written to a file line by line (orca_speech_log.py); the transcript is printed.
# Orca ends every other Orca of the same user that it can see, and refuses to start beside
# one: it runs in a process namespace of its own, which needs root (the test skips otherwise).
# Usage: screen_reader_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# Orca, in Python, takes a few seconds to start, more on a busy machine.
: "${X_SESSION_LIMIT:=100}"
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=x_atspi.sh
source "$(dirname "$0")/x_atspi.sh"
# shellcheck source-path=SCRIPTDIR source=x_menu.sh
source "$(dirname "$0")/x_menu.sh"

x_atspi_require
x_require_tools orca unshare
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: Orca runs in a process namespace of its own, which needs root" >&2
  exit 77
fi
if ! unshare --pid --fork --mount-proc true 2>/dev/null; then
  echo "SKIP: this machine refuses a process namespace (unshare --pid --mount-proc)" >&2
  exit 77
fi
x_session_start_x
x_atspi_start
x_start_jovik "$1"

speech="$X_TMP/speech.log"
mkdir -p "$X_TMP/orca-home/prefs"
: >"$speech"
# --kill-child: ending unshare ends Orca, the first process of the namespace, and with it
# the namespace.
env HOME="$X_TMP/orca-home" XDG_CONFIG_HOME="$X_TMP/orca-home/.config" \
  XDG_DATA_HOME="$X_TMP/orca-home/.local/share" XDG_CACHE_HOME="$X_TMP/orca-home/.cache" \
  XDG_RUNTIME_DIR="$X_TMP/runtime" \
  unshare --pid --fork --mount-proc --kill-child \
  "$X_ATSPI_PYTHON" "$(dirname "$0")/orca_speech_log.py" "$speech" \
  -u "$X_TMP/orca-home/prefs" --debug --debug-file="$X_TMP/orca-debug.txt" \
  >"$X_TMP/orca.log" 2>&1 &
x_track $!

# x_expect_speech TEXT WHAT: Orca has spoken exactly TEXT (one utterance), after the lines
# already checked.
spoken=0
x__spoken_after() {
  local n
  n=$(awk -v from="$spoken" -v want="SPEECH OUTPUT: '$1'" \
    'NR > from && index($0, want) == 1 { print NR; exit }' "$speech")
  [ -n "$n" ] && X__LINE=$n
}
x_expect_speech() {
  if x_wait 30 "Orca to say '$1' ($2)" x__spoken_after "$1"; then
    spoken=$X__LINE
    return 0
  fi
  printf -- '--- speech so far ---\n' >&2
  cat "$speech" >&2
  x_fail "$2: Orca did not say '$1'"
}

x_expect_speech "Screen reader on." "Orca's start"
x_expect_speech "Jovik text." "the focused main window"
x_key 1 2 plus 3
x_expect_speech "3 " "the echo of the key 3"
x_key Return
x_expect_speech "15" "after Enter"
# Keypad Enter: Orca's "where am I".
x_keycode 104
x_expect_speech "Jovik text." "where am I"
x_expect_speech "15." "where am I"
# The settings window: Orca reads a key box by its row's caption, then its key (selected, as
# Qt selects a line edit's text when the Tab key brings the focus; Orca leaves out the ")").
x_open_settings
x_expect_speech "Jovik - 設定." "the settings window"
x_settings_key Tab Tab
x_expect_speech "計算結果をメモ read only text." "the memo key box"
x_expect_speech "77 (M selected." "the memo key box"
printf -- '--- what Orca said ---\n'
cat "$speech"
echo "PASS: Orca says 15 after 12 + 3 Enter, reads it again where asked, and names the key box"
