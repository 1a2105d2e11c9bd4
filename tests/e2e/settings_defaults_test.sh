#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# With no Jovik.ini the windows stand at their default places (outer frames, in pixels of 15
# twips), and closing the main window writes the full default file, byte for byte. Five more
# starts and closes, with tool windows shown, hidden or never touched, leave it unchanged.
# Usage: settings_defaults_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

x_require_tools cmp od

# key | title | default outer frame: left top width height (pixels)
windows=(
  "h|Jovik - メモ履歴|0 38 118 196"
  "k|Jovik - 計算履歴|118 38 134 196"
  "F1|Jovik - 簡易ヘルプ|252 0 193 234"
)

# Keys to show before the close of each further start; "-h" hides the memo window again.
cycles=(
  ""
  "k h F1"
  "k"
  "k h F1 -h"
  "F1 h"
)


x_session_start_x
ini="$X_TMP/app/Jovik.ini"
want="$X_TMP/want.ini"
printf '%s\r\n' "${X_DEFAULT_INI_LINES[@]}" >"$want"

expect_ini() {
  cmp -s "$want" "$ini" && return 0
  echo "expected:" >&2
  od -c "$want" >&2
  echo "Jovik.ini:" >&2
  if [ -e "$ini" ]; then od -c "$ini" >&2; else echo "(missing)" >&2; fi
  x_fail "$1: Jovik.ini is not the default file"
}

# show KEY: shows the tool window of KEY and checks that it stands at its default place.
show_at_default() {
  local c key title frame
  for c in "${windows[@]}"; do
    IFS='|' read -r key title frame <<<"$c"
    [ "$key" = "$1" ] || continue
    x_key "$key"
    x_wait_visible "$title" || x_fail "$key did not show '$title'"
    x_expect_frame "$X_FOUND_WINDOW" "$frame" "'$title'" || x_fail "'$title' is not at its default place"
    return 0
  done
  x_fail "no window for key $1"
}

hide() {
  local c key title frame
  for c in "${windows[@]}"; do
    IFS='|' read -r key title frame <<<"$c"
    [ "$key" = "$1" ] || continue
    x_key "$key"
    x_wait_hidden "$title" || x_fail "$key did not hide '$title'"
  done
}

# First start: no settings file.
x_start_jovik "$1"
[ -e "$ini" ] && x_fail "Jovik.ini exists before the first close"
read -r ml mt _ <<<"$(x_frame_geometry "$X_JOVIK_WINDOW")"
[ "$ml $mt" = "0 0" ] || x_fail "main window frame at $ml,$mt, expected 0,0"
for c in "${windows[@]}"; do
  IFS='|' read -r key _ _ <<<"$c"
  show_at_default "$key"
done
echo "ok: default places of the four windows"
x_close_jovik
expect_ini "first close"
echo "ok: first close wrote the default file exactly"

n=1
for keys in "${cycles[@]}"; do
  n=$((n + 1))
  x_start_jovik "$1"
  read -r ml mt _ <<<"$(x_frame_geometry "$X_JOVIK_WINDOW")"
  [ "$ml $mt" = "0 0" ] || x_fail "start $n: main window frame at $ml,$mt, expected 0,0"
  for key in $keys; do
    if [[ $key == -* ]]; then hide "${key#-}"; else show_at_default "$key"; fi
  done
  x_close_jovik
  expect_ini "close $n (shown: ${keys:-none})"
  echo "ok: start $n, shown ${keys:-nothing}: file unchanged"
done
echo "PASS: default places and default settings file, no drift over six starts"
