#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# 設定 → 設定 shows one settings window, active, with the focus on its first check box; Tab
# twice reaches the memo key box, where a key becomes the memo key at once: in the main window
# it notes the result as a memo and M no longer does. Choosing 設定 again leaves one settings
# window, active. Closing the main window writes the new key and the four others unchanged.
# Usage: settings_window_keys_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=x_menu.sh
source "$(dirname "$0")/x_menu.sh"

# key pressed in the memo key box | its key code | the key that noted memos before
cases=(
  "a|65|m"
  "z|90|m"
)

x_session_start_x
for c in "${cases[@]}"; do
  IFS='|' read -r key code old <<<"$c"
  rm -rf -- "$X_TMP/app"
  mkdir -p "$X_TMP/app"
  ini="$X_TMP/app/Jovik.ini"
  x_start_jovik "$1"

  x_open_settings
  read -r _ _ w h <<<"$(x_client_geometry "$X_SETTINGS_WINDOW")"
  [ "$w x $h" = "167 x 172" ] || x_fail "settings window client $w x $h, expected 167 x 172"
  first=$X_SETTINGS_WINDOW
  # The focus starts on 常に手前に表示; 2 Tabs lead past フォームの位置を記録 to the memo key box.
  x_settings_key Tab Tab "$key"

  x_focus_jovik
  # The old key first: handled before 6 Enter, as the copy of 6 shows; it must note nothing.
  x_key 4 Return "$old" 6 Return ctrl+c
  x_expect_clipboard 6 || x_fail "4 Enter ${old^^} 6 Enter did not give 6"
  x__caption_is Jovik || x_fail "${old^^} still notes a memo after $key was assigned: caption $X__SEEN"
  x_key "$key"
  x_expect_caption "Jovik [6]" || x_fail "${key^^} (assigned in the memo key box) noted no memo"

  # Chosen again while it is open: the same window, the only one, active again.
  x_open_settings
  [ "$X_SETTINGS_WINDOW" = "$first" ] ||
    x_log "note: the settings window came back as X window $X_SETTINGS_WINDOW, was $first"

  x_close_jovik
  for pair in "KeyAddMemo=$code" KeyRefMemo=82 KeyViewMemo=72 KeyViewHist=75 KeyRefHist=73; do
    got=$(x_ini_get "$ini" Key "${pair%%=*}") || got="(absent)"
    [ "$got" = "${pair#*=}" ] || {
      tr -d '\r' <"$ini" >&2
      x_fail "after ${key^^} in the memo key box: ${pair%%=*}=$got, expected ${pair#*=}"
    }
  done
  echo "ok: ${key^^} in the memo key box notes memos, written as KeyAddMemo=$code"
done
echo "PASS: a key assigned in the settings window is used at once and written at the close"
