#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# At a device pixel ratio of 2 the windows keep their sizes in twips (twice the device pixels)
# and the settings file holds the same places as at ratio 1: the default file after a first
# close, and no drift over further starts with the tool windows shown and hidden.
# Usage: settings_scaled_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
x_require_tools cmp od
export QT_SCALE_FACTOR=2

# key | title | default outer frame at ratio 1: left top width height (pixels)
windows=(
  "h|Jovik - メモ履歴|0 38 118 196"
  "k|Jovik - 計算履歴|118 38 134 196"
  "F1|Jovik - 簡易ヘルプ|252 0 193 234"
)

x_session_start_x
ini="$X_TMP/app/Jovik.ini"
want="$X_TMP/want.ini"
printf '%s\r\n' "${X_DEFAULT_INI_LINES[@]}" >"$want"

# Device pixels are twice the logical ones, so the frame stands at twice its place; an edge of
# an odd number of device pixels cannot be met exactly, so by one device pixel at most. The
# window manager's frame itself is not scaled, so the outer size is not simply doubled.
near() { local d=$(($1 - $2)); [ "${d#-}" -le "$3" ]; }
expect_scaled_frame() {
  local id=$1 want_l want_t l t
  read -r want_l want_t _ <<<"$2"
  read -r l t _ <<<"$(x_frame_geometry "$id")"
  near "$l" $((want_l * 2)) 1 && near "$t" $((want_t * 2)) 1 ||
    x_fail "$3: frame at $l,$t, expected about twice $want_l,$want_t"
}

for cycle in 1 2 3; do
  x_start_jovik "$1"
  read -r _ _ cw ch <<<"$(x_client_geometry "$X_JOVIK_WINDOW")"
  [ "$cw $ch" = "492 36" ] || x_fail "main window client $cw x $ch, expected 492 x 36"
  expect_scaled_frame "$X_JOVIK_WINDOW" "0 0" "main window"
  for c in "${windows[@]}"; do
    IFS='|' read -r key title frame <<<"$c"
    x_key "$key"
    x_wait_visible "$title" || x_fail "$key did not show '$title'"
    expect_scaled_frame "$X_FOUND_WINDOW" "$frame" "'$title'"
    [ "$cycle" = 2 ] && { x_key "$key"; x_wait_hidden "$title" || x_fail "'$title' stayed"; }
  done
  x_close_jovik
  if ! cmp -s "$want" "$ini"; then
    od -c "$ini" >&2
    x_fail "start $cycle: Jovik.ini differs from the file written at ratio 1"
  fi
  echo "ok: start $cycle at ratio 2: sizes doubled, file as at ratio 1"
done
echo "PASS: ratio 2 keeps twips sizes and writes the places of ratio 1"
