#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Started with standard input, output or error closed (as some launchers and scripts leave
# them) and without XDG_RUNTIME_DIR, so Qt has a warning to write at start: the program opens
# each closed descriptor on /dev/null before anything else, so its X connection never takes
# one of their numbers; it starts, computes and closes normally.
# Usage: start_closed_fds_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

x_require_tools readlink

# the descriptors closed at start
cases=("2" "0" "1" "0 1 2")

x_session_start_x
for closed in "${cases[@]}"; do
  what="descriptors $closed closed"
  # The closing is the last thing before the program: exec keeps the pid.
  # shellcheck disable=SC2016 # expanded by the inner shell
  X_JOVIK_WRAPPER=(env -u XDG_RUNTIME_DIR bash -c
    'for fd in $1; do eval "exec $fd<&-"; done; shift; exec "$@"' closer "$closed")
  x_start_jovik "$1"
  for fd in $closed; do
    target=$(readlink "/proc/$X_JOVIK_PID/fd/$fd") || target="(closed)"
    [ "$target" = /dev/null ] || x_fail "$what: descriptor $fd of the program is $target"
  done
  # 7 + 5 = 12, then the keypad's add: the program reads keys and computes.
  x_key 7
  x_keycode 86
  x_key 5 Return ctrl+c
  x_expect_clipboard 12 || x_fail "$what: the program did not compute 7 + 5"
  x_close_jovik
  echo "ok: $what: started, computed and closed"
done
echo "PASS: closed standard descriptors do not stop the program"
