#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Places saved on a monitor that is gone, or below a screen that became smaller, bring their
# windows fully onto the screen there is, at their saved sizes; a place on the screen stays
# exactly as it was. Restarted, the windows stay where they were brought and the file keeps them.
# Usage: settings_off_screen_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

x_require_tools cmp
x_session_start_x
ini="$X_TMP/app/Jovik.ini"
info=$(timeout 5 xwininfo -root) || x_fail "xwininfo -root failed"
screen_w=$(sed -n 's/^ *Width: *\([0-9]*\)$/\1/p' <<<"$info")
screen_h=$(sed -n 's/^ *Height: *\([0-9]*\)$/\1/p' <<<"$info")

# The main window right of the screen, the memo window left of it, the history window below
# it, the help window on it.
printf '%s\r\n' "[Jovik]" "tsunenitemae=1" "Form_Save=1" \
  "Main_Left=30000" "Main_Top=4500" \
  "History_Left=-30000" "History_Top=570" "History_Width=1770" "History_Height=2940" \
  "Keisan_Left=1770" "Keisan_Top=15000" "Keisan_Width=2010" "Keisan_Height=2940" \
  "JVHel_Left=3780" "JVHel_Top=0" "JVHel_Width=2895" "JVHel_Height=3510" >"$ini"

# key | title | settings key prefix | frame size it must keep ("-": the main window's own)
windows=(
  "-|Jovik|Main|-"
  "h|Jovik - メモ履歴|History|118 196"
  "k|Jovik - 計算履歴|Keisan|134 196"
)

show() {
  if [ "$1" = - ]; then
    X_FOUND_WINDOW=$X_JOVIK_WINDOW
  else
    x_key "$1"
    x_wait_visible "$2" || x_fail "$1 did not show '$2'"
  fi
}

# on_screen ID SIZE: the whole frame lies on the screen, at SIZE unless "-".
on_screen() {
  local l t w h
  X__SEEN=$(x_frame_geometry "$1") || { X__SEEN="no frame"; return 1; }
  read -r l t w h <<<"$X__SEEN"
  [ "$2" = - ] || [ "$w $h" = "$2" ] || return 1
  ((l >= 0 && t >= 0 && l + w <= screen_w && t + h <= screen_h))
}

x_start_jovik "$1"
for c in "${windows[@]}"; do
  IFS='|' read -r key title prefix size <<<"$c"
  show "$key" "$title"
  x_wait 5 "'$title' on the screen" on_screen "$X_FOUND_WINDOW" "$size" ||
    x_fail "'$title' is not wholly on the ${screen_w}x$screen_h screen at its size: frame $X__SEEN"
  x_log "'$title' brought onto the screen: frame $X__SEEN"
done
show F1 "Jovik - 簡易ヘルプ"
x_expect_frame "$X_FOUND_WINDOW" "252 0 193 234" "the help window, on the screen" ||
  x_fail "the help window's place on the screen was changed"
x_close_jovik
for key in History_Width=1770 History_Height=2940 Keisan_Width=2010 Keisan_Height=2940 \
  JVHel_Left=3780 JVHel_Top=0 JVHel_Width=2895 JVHel_Height=3510; do
  got=$(x_ini_get "$ini" Jovik "${key%=*}") || got="(absent)"
  [ "$got" = "${key#*=}" ] || x_fail "${key%=*}=$got after the close, expected ${key#*=}"
done
main_left=$(x_ini_get "$ini" Jovik Main_Left)
((main_left >= 0 && main_left < screen_w * 15)) ||
  x_fail "Main_Left=$main_left after the close: not on the screen"
echo "ok: windows brought onto the screen at their sizes, the help window left alone"

cp "$ini" "$X_TMP/first.ini"
x_start_jovik "$1"
for c in "${windows[@]}"; do
  IFS='|' read -r key title prefix size <<<"$c"
  show "$key" "$title"
done
x_close_jovik
cmp -s "$X_TMP/first.ini" "$ini" || {
  diff <(tr -d '\r' <"$X_TMP/first.ini") <(tr -d '\r' <"$ini") >&2
  x_fail "the places brought onto the screen moved again at the next start"
}
echo "PASS: places off the screen come onto it and then stay"
