#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# wm_matrix_test.sh JOVIK_BINARY MANAGER: the same table of cases under one window manager.
# One X server and manager for the whole table; every case gets a fresh program folder and a
# fresh program. The cases are the functions wm_case_* of the files wm_cases_*.sh beside this
# one; a case fails by x_fail (or a non-zero status) and the others still run.
set -u
binary=$1
export X_WM=$2
: "${X_SESSION_LIMIT:=420}"
here=$(dirname "$0")
# shellcheck source=x_session.sh
source "$here/x_session.sh"
for f in "$here"/wm_cases_*.sh; do
  # shellcheck disable=SC1090
  source "$f"
done

x_session_start_x

# Stops what a case started (its programs, clipboard owners, other windows) and clears its
# folder, so the next case starts as on a fresh machine.
wm__run_case() {
  local name=$1 first=${#X__PIDS[@]}
  (
    wm__case_cleanup() {
      local i
      for ((i = ${#X__PIDS[@]} - 1; i >= first; i--)); do x__stop "${X__PIDS[i]}"; done
    }
    trap wm__case_cleanup EXIT
    rm -rf -- "$X_TMP/app"
    mkdir -p "$X_TMP/app"
    X_JOVIK_PID=""
    X_JOVIK_WINDOW=""
    "$name" "$binary"
  )
}

# WM_CASES (a pattern, say "places_*") runs only the cases it matches, for a developer's loop.
cases=$(declare -F | awk '$3 ~ /^wm_case_/ { print $3 }')
if [ -n "${WM_CASES:-}" ]; then
  picked=""
  for c in $cases; do
    # shellcheck disable=SC2254
    case ${c#wm_case_} in $WM_CASES) picked+="$c " ;; esac
  done
  cases=$picked
fi
[ -n "$cases" ] || x_fail "no cases found beside $0"

# Cases of what a manager does not offer at all, so they cannot apply to it: i3 keeps floating
# windows above tiled ones with no above state and no bottom of the stack, announces no
# allowed actions (its floating windows have no minimise or maximise button to hide), and
# makes a floating window at least 50 pixels high whatever its size hints say, unless its
# configuration says "floating_minimum_size -1 x -1" (Debian's does not).
declare -A wm__not_offered=(
  [i3]="stacking_* tool_windows_offer_no_minimise_or_maximise main_window_keeps_its_size"
)
wm__applies() {
  local pattern
  for pattern in ${wm__not_offered[$X_WM]-}; do
    # shellcheck disable=SC2254
    case $1 in $pattern) return 1 ;; esac
  done
}

failed=()
for c in $cases; do
  if ! wm__applies "${c#wm_case_}"; then
    printf 'case %-40s %-8s not offered by the manager\n' "${c#wm_case_}" "$X_WM"
    continue
  fi
  x_log "=== $X_WM: ${c#wm_case_} ==="
  if wm__run_case "$c"; then
    printf 'case %-40s %-8s passed\n' "${c#wm_case_}" "$X_WM"
  else
    printf 'case %-40s %-8s FAILED\n' "${c#wm_case_}" "$X_WM"
    failed+=("${c#wm_case_}")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  printf 'FAIL under %s: %s\n' "$X_WM" "${failed[*]}" >&2
  exit 1
fi
