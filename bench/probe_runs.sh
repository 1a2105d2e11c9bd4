# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# What the start-up scripts of bench/ share (measure_startup.sh, measure_hostile_startup.sh,
# count_instructions.sh): their common options, the private X session with the programs'
# environment, one probed start, and the figures of the results file. Source it after setting
# build and idle_ms (and runs, where the script counts runs) to their defaults; the caller's
# cleanup stops probe_pid and then calls x_end_session.
# shellcheck disable=SC2034,SC2154  # the settings are the callers', as are probe, work, results
# shellcheck source=tests/e2e/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/x_session.sh"

# bench_common_option OPTION VALUE: sets runs, build or idle_ms; fails for any other option.
bench_common_option() {
  [[ $# -ge 2 ]] || return 1
  case "$1" in
    -n|--runs)
      [[ "$2" =~ ^[1-9][0-9]*$ ]] || { echo "runs must be a positive number" >&2; exit 2; }
      runs="$2" ;;
    --build) build="$2" ;;
    --idle-ms) idle_ms="$2" ;;
    *) return 1 ;;
  esac
}

# bench_session WORK: Xvfb and openbox, and the same environment for every program started:
# the xcb platform, a private runtime folder (Qt warns without one) and no session bus (with
# the address unset Qt would autolaunch one through dbus-launch: about 11 ms at the first
# start, and a daemon left behind; a socket that does not exist fails at once).
bench_session() {
  x_bench_session "$1"
  export QT_QPA_PLATFORM=xcb
  export XDG_RUNTIME_DIR="$1/runtime"
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$1/no-session-bus"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

# probe_start LABEL DIR PROGRAM: starts PROGRAM in DIR under startup_probe and appends
# "LABEL <probe figures>" to $results. In the background, so a signal to the script is
# handled at once and reaches the probe.
probe_start() {
  local label="$1" dir="$2" program="$3" rc=0
  "$probe" --dir "$dir" --idle-ms "$idle_ms" -- "$program" >"$work/probe.out" \
    2>>"$work/programs.log" &
  probe_pid=$!
  wait "$probe_pid" || rc=$?
  probe_pid=""
  if ((rc != 0)); then
    echo "the probe failed for $label:" >&2
    tail -n 5 "$work/programs.log" >&2
    exit 1
  fi
  echo "$label $(cat "$work/probe.out")" >>"$results"
}

# field NAME KEY: the values of KEY on the lines whose first field is NAME (program=jovik,
# case=normal), one a line.
field() {
  awk -v n="$1" -v k="$2" '$1 == n { for (i = 2; i <= NF; i++) { split($i, kv, "=");
    if (kv[1] == k) print kv[2] } }' "$results"
}
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2];
  else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# paired NAME BASELINE KEY: the median of the per-run ratios NAME / BASELINE (first fields such
# as program=jovik), each run's two starts lying next to each other in time.
paired() {
  awk -v n="$1" -v b="$2" -v k="$3" '{ split($2, r, "=");
    for (i = 3; i <= NF; i++) { split($i, kv, "="); if (kv[1] == k) v[$1, r[2]] = kv[2] } }
    END { for (key in v) { split(key, nr, SUBSEP);
      if (nr[1] == n && v[b, nr[2]] > 0) print v[key] / v[b, nr[2]] } }' "$results" | median
}

program_messages() {
  if [[ -s "$work/programs.log" ]]; then
    echo "messages from the programs (first lines):"
    sort "$work/programs.log" | uniq -c | sort -rn | head -n 5
  fi
}
