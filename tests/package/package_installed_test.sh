#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package installed on this machine and its program run as an ordinary user (nobody, with
# a home of the test's own) under Xvfb and openbox:
#   - /usr/bin/jovik started from an empty folder computes and shows its help text on F1;
#   - a moved main window and a saved memo outlast a restart, kept in ~/.config/jovik and
#     ~/.local/share/jovik, or in XDG_CONFIG_HOME and XDG_DATA_HOME when those are set;
#   - a copy of the program in a folder of the user's keeps its files beside itself and
#     writes nothing in the user's XDG folders;
#   - removing the package removes every file it installed and leaves the user's files.
# Needs root (it installs the package); skipped otherwise.
# Usage: package_installed_test.sh PACKAGE_FOLDER SOURCE_FOLDER
set -u
[ $# -eq 2 ] || { echo "usage: $0 PACKAGE_FOLDER SOURCE_FOLDER" >&2; exit 2; }
dir=$1 src=$2
if [ "$(id -u)" != 0 ]; then
  echo "SKIP: installing the package needs root (CI runs as root)" >&2
  exit 77
fi
X_SESSION_LIMIT=300
# shellcheck source-path=SCRIPTDIR source=../e2e/x_session.sh
source "$src/tests/e2e/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=installed_session.sh
source "$(dirname "$0")/installed_session.sh"
x_require_tools apt-get dpkg dpkg-parsechangelog flock setpriv import convert cmp od stat

version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version) || x_fail "no version"
deb=$dir/jovik_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || x_fail "no package at $deb (the test package_build makes it)"

# Runs of this test on one machine (other checkouts' too) take turns: each installs and
# removes the same package.
mkdir -p /run/lock && exec 9>/run/lock/jovik-package-installed.lock || x_fail "cannot open the lock file"
flock -w 600 9 || x_fail "another run held the package lock for 10 minutes"

installed() { dpkg-query -W -f='${Status}' jovik 2>/dev/null | grep -q 'install ok installed'; }
remove_package() {
  timeout 300 env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=240 -y -q \
    remove jovik >>"${X_TMP:-/tmp}/apt.log" 2>&1
}
# The package goes again whatever happens; then the session's own clean-up.
P_INSTALLED_HERE=0
on_exit() {
  local rc=$?
  if [ "$P_INSTALLED_HERE" = 1 ] && installed; then remove_package || echo "could not remove jovik" >&2; fi
  x__cleanup
  return "$rc"
}
trap on_exit EXIT

installed && x_log "note: a jovik package was installed before the test; it is replaced and removed"
log=$(mktemp "${TMPDIR:-/tmp}/jovik-apt.XXXXXX")
P_INSTALLED_HERE=1
timeout 300 env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=240 -y -q \
  --no-install-recommends install "$(realpath "$deb")" >"$log" 2>&1 ||
  { tail -n 20 "$log" >&2; rm -f "$log"; x_fail "apt-get install $deb failed"; }
rm -f "$log"
installed || x_fail "apt-get install left jovik not installed"
mapfile -t owned < <(dpkg -L jovik)
for f in /usr/bin/jovik /usr/share/jovik/jvhel.dat /usr/share/applications/jovik.desktop; do
  [ -e "$f" ] || x_fail "the installed package has no $f"
done
echo "ok: the package installed (${#owned[@]} paths)"

x_session_start_x
p_user_init
home=$X_TMP/home
cwd=$X_TMP/cwd
p_dirs "$home" "$cwd"

# scenario | HOME | variables | where Jovik.ini is | where JVKmemo.txt is | main window client place
run_case() {
  local what=$1 home=$2 ini=$3 memo=$4 left=$5 top=$6
  shift 6
  p_start "$cwd" "$home" "$@" -- /usr/bin/jovik
  p_calculate "$what"
  p_expect_help_text "$what"
  p_save_memo "$memo" 15
  p_move_main "$left" "$top"
  local moved=$P_FRAME
  x_close_jovik
  local got
  got=$(x_ini_get "$ini" Jovik Main_Left) || x_fail "$what: no Main_Left in $ini"
  [ "$got" = "$((${moved%% *} * 15))" ] || x_fail "$what: Main_Left=$got for a frame at $moved"
  echo "ok: $what: computed, help shown, the memo in $memo, the place in $ini"

  p_start "$cwd" "$home" "$@" -- /usr/bin/jovik
  x_expect_frame "$X_JOVIK_WINDOW" "$moved" "$what: the main window after a restart" ||
    x_fail "$what: the moved place did not outlast the restart"
  p_save_memo "$memo" 7
  [ "$(tr -d '\r' <"$memo")" = $'[15] \n[7] ' ] ||
    x_fail "$what: $memo does not hold both saves: $(od -c "$memo")"
  x_close_jovik
  echo "ok: $what: the place and the memo file outlasted a restart"
}

# A dock ties the program's windows to its entry through their class.
p_dirs "$X_TMP/class-home"
p_start "$cwd" "$X_TMP/class-home" -- /usr/bin/jovik
class=$(timeout 5 xprop -id "$X_JOVIK_WINDOW" WM_CLASS) || x_fail "no WM_CLASS"
class=${class##*, }
wanted=$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/jovik.desktop)
[ "$class" = "\"$wanted\"" ] || x_fail "the window's class is $class, the entry says $wanted"
x_close_jovik
echo "ok: the window's class is the entry's StartupWMClass ($wanted)"

run_case "default XDG folders" "$home" "$home/.config/jovik/Jovik.ini" \
  "$home/.local/share/jovik/JVKmemo.txt" 420 30
[ "$(stat -c %u "$home/.config/jovik/Jovik.ini")" = "$(id -u nobody)" ] ||
  x_fail "Jovik.ini does not belong to the user"

other_home=$X_TMP/other-home
elsewhere=$X_TMP/elsewhere
p_dirs "$other_home" "$elsewhere"
run_case "XDG_CONFIG_HOME and XDG_DATA_HOME set" "$other_home" "$elsewhere/config/jovik/Jovik.ini" \
  "$elsewhere/data/jovik/JVKmemo.txt" 300 120 \
  "XDG_CONFIG_HOME=$elsewhere/config" "XDG_DATA_HOME=$elsewhere/data"
[ -e "$other_home/.config/jovik" ] || [ -e "$other_home/.local/share/jovik" ] &&
  x_fail "with XDG variables set, files went into $other_home"
echo "ok: with XDG variables set, nothing was written under HOME"

# A copy of the program in a folder of the user's: its files beside it; no help text there.
portable=$X_TMP/portable
portable_home=$X_TMP/portable-home
p_dirs "$portable" "$portable_home"
cp /usr/bin/jovik "$portable/jovik" || x_fail "cannot copy /usr/bin/jovik"
[ -n "$P_USER" ] && chown "$P_USER" "$portable/jovik"
p_start "$cwd" "$portable_home" -- "$portable/jovik"
p_calculate "portable copy"
p_expect_no_help_text "portable copy with no help text beside it"
p_save_memo "$portable/JVKmemo.txt" 15
p_move_main 200 200
moved=$P_FRAME
x_close_jovik
[ -f "$portable/Jovik.ini" ] || x_fail "the portable copy wrote no Jovik.ini beside itself"
p_start "$cwd" "$portable_home" -- "$portable/jovik"
x_expect_frame "$X_JOVIK_WINDOW" "$moved" "portable copy after a restart" ||
  x_fail "the portable copy did not keep its place"
x_close_jovik
left=$(find "$portable_home" "$cwd" \( -name Jovik.ini -o -name JVKmemo.txt -o -name jovik \) \
  -printf '%p ' 2>/dev/null)
[ -z "$left" ] || x_fail "the portable copy wrote into its home or current folder: $left"
echo "ok: the portable copy kept its files beside itself and nothing under ~/.config/jovik"

# The user's files, to find them unchanged after the removal.
users_files=("$home/.config/jovik/Jovik.ini" "$home/.local/share/jovik/JVKmemo.txt"
  "$elsewhere/config/jovik/Jovik.ini" "$elsewhere/data/jovik/JVKmemo.txt"
  "$portable/Jovik.ini" "$portable/JVKmemo.txt")
sums_before=$(md5sum -- "${users_files[@]}") || x_fail "a user's file is missing"

remove_package || x_fail "apt-get remove jovik failed"
installed && x_fail "jovik is still installed after its removal"
for f in "${owned[@]}"; do
  [ -d "$f" ] && [ ! -L "$f" ] && continue
  [ -e "$f" ] || [ -L "$f" ] && x_fail "the removal left $f"
done
for d in /usr/share/jovik /usr/share/doc/jovik; do
  [ -e "$d" ] && x_fail "the removal left the folder $d"
done
[ "$(md5sum -- "${users_files[@]}")" = "$sums_before" ] ||
  x_fail "the removal changed the user's files"
echo "ok: the removal took every installed file and left the user's files"
echo "PASS: the installed package runs as an ordinary user and is removed cleanly"
