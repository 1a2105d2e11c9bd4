#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A full disk at the close: Jovik.ini, with lines written by hand, stays byte for byte when the
# disk has no free block left, or one or two (the new text needs three), and the program still
# ends with status 0; with room again the close writes the new values and keeps those lines.
# The program's folder is a 600 KiB tmpfs in a mount namespace of the test's own, so the test
# needs root (CI runs as root) and is skipped otherwise.
# Usage: settings_full_disk_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: mounting a tmpfs needs root" >&2
  exit 77
fi
# The mount goes away with the namespace, whatever becomes of the test.
if [ -z "${JOVIK_E2E_OWN_MOUNTS:-}" ]; then
  if ! unshare --mount --propagation private true 2>/dev/null; then
    echo "SKIP: no mount namespace of our own here (unshare failed)" >&2
    exit 77
  fi
  JOVIK_E2E_OWN_MOUNTS=1 exec unshare --mount --propagation private bash "$0" "$@"
fi

# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
x_require_tools cmp dd stat truncate mount umount mountpoint

x_session_start_x
app="$X_TMP/app"
mount -t tmpfs -o size=600k jovik-test "$app" || { echo "SKIP: cannot mount a tmpfs" >&2; exit 77; }

# The program holds files on the tmpfs: it goes first, then the mount, then the session.
full_disk_cleanup() {
  local rc=$?
  [ -n "$X_JOVIK_PID" ] && x__stop "$X_JOVIK_PID"
  mountpoint -q "$app" && umount "$app"
  (exit "$rc")
  x__cleanup
}
trap full_disk_cleanup EXIT

# The defaults the program writes, but tsunenitemae=0 (which it writes back as 1), and about
# 10 KB of notes by hand between the sections.
notes=()
for ((i = 1; i <= 120; i++)); do
  notes+=("note$i=kept by hand, a line that nobody but the user knows about ($i)")
done
seed=("${X_DEFAULT_INI_LINES[@]/#tsunenitemae=1/tsunenitemae=0}")
printf '%s\r\n' "${seed[@]:0:17}" "[Notes]" "${notes[@]}" "${seed[@]:17}" "Mine=1" \
  >"$X_TMP/seed.ini"
sed 's/^tsunenitemae=0\r$/tsunenitemae=1\r/' "$X_TMP/seed.ini" >"$X_TMP/written.ini"
cmp -s "$X_TMP/seed.ini" "$X_TMP/written.ini" && x_fail "the seed does not differ from the save"

# fill_disk BLOCKS: fills the tmpfs but for BLOCKS free 4 KiB blocks.
fill_disk() {
  dd if=/dev/zero of="$app/filler" bs=4096 2>/dev/null
  local size
  size=$(stat -c %s "$app/filler")
  truncate -s $((size / 4096 * 4096 - $1 * 4096)) "$app/filler"
  [ "$(stat -f -c %a "$app")" = "$1" ] ||
    x_fail "the disk has $(stat -f -c %a "$app") free blocks, not $1"
}

expect_files() {
  local seen
  seen=$(cd "$app" && ls -A | tr '\n' ' ')
  [ "$seen" = "$1" ] || x_fail "$2: the folder holds '$seen', expected '$1'"
}

for blocks in 0 1 2; do
  cp "$X_TMP/seed.ini" "$app/Jovik.ini"
  x_start_jovik "$1"
  fill_disk "$blocks"
  x_close_jovik
  cmp "$X_TMP/seed.ini" "$app/Jovik.ini" ||
    x_fail "$blocks free blocks: Jovik.ini changed ($(stat -c %s "$app/Jovik.ini") bytes)"
  expect_files "Jovik.ini filler jovik " "$blocks free blocks"
  rm -f "$app/filler"
  echo "ok: $blocks free blocks at the close: Jovik.ini kept byte for byte, status 0"
done

x_start_jovik "$1"
x_close_jovik
cmp "$X_TMP/written.ini" "$app/Jovik.ini" || x_fail "with room: Jovik.ini is not the new text"
expect_files "Jovik.ini jovik " "with room"
echo "ok: with room the close writes the new values and keeps the notes"
echo "PASS: a full disk at the close loses nothing"
