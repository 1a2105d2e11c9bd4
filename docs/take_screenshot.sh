#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes docs/jovik.png: the main window in its openbox frame with 12 + 3 being typed.
# Usage: docs/take_screenshot.sh [PATH_TO_JOVIK]   (default: build/jovik)
# Needs, besides the end-to-end test tools, ImageMagick's import (apt-get install imagemagick).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
jovik=$(realpath "${1:-$root/build/jovik}")
out="$root/docs/jovik.png"
# shellcheck source-path=SCRIPTDIR/.. source=tests/e2e/x_session.sh
source "$root/tests/e2e/x_session.sh"
x_require_tools import

x_session_start "$jovik"
x_key 1 2
x_keycode 86 # keypad plus: 12 becomes the accumulator, "＋" waits
x_key 3
# Out of the frame, so no button is drawn as hovered.
timeout 5 xdotool mousemove 0 0

# The frame is the child of the root window that holds Jovik's window.
parent_of() {
  timeout 5 xwininfo -tree -id "$1" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p'
}
root_window=$(timeout 5 xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
frame=$X_JOVIK_WINDOW
for ((depth = 0; depth < 10; depth++)); do
  parent=$(parent_of "$frame")
  [ -n "$parent" ] || x_fail "no parent window for $frame"
  [ "$((parent))" = "$((root_window))" ] && break
  frame=$parent
done
[ "$((frame))" != "$((X_JOVIK_WINDOW))" ] || x_fail "Jovik's window has no frame"

# Captures until two in a row show the same pixels, so the keys have been drawn. No
# metadata (dates) in the file, so a new picture of the same window is the same file.
shot() {
  timeout 10 import -window "$frame" -strip -define png:exclude-chunks=date,time "$1" &&
    timeout 10 identify -format '%#' "$1"
}
previous=$(shot "$X_TMP/shot.png") || x_fail "import failed"
for ((i = 0; i < 20; i++)); do
  sleep 0.3
  current=$(shot "$X_TMP/shot.png") || x_fail "import failed"
  [ "$current" = "$previous" ] && break
  previous=$current
done
[ "$current" = "$previous" ] || x_fail "the window kept changing"
cp "$X_TMP/shot.png" "$out"
echo "wrote $out"
