#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The work of a start and of a key as instructions counted by callgrind, which the load of the
# machine does not change, beside the timed figures of measure_startup.sh and run_compare.sh
# that it does. On a private Xvfb with openbox:
#   start-up: from exec until the program has been idle for a second after its window mapped
#             (its first paint included), jovik with its help file against minimal_qt_window;
#   per key:  KEYS digits through XTEST, each from an idle program and to its repaint, with an
#             untimed Escape after every fifth, jovik against minimal_keys_window.
# Usage: bench/count_instructions.sh [--build DIR] [--jovik PATH] [--keys N] [--keep DIR]
#   --keep DIR keeps callgrind's files there (start-NAME.out, keys-NAME.out) for callgrind_annotate.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-bench"
idle_ms=1000
jovik=""
keys=200
keep=""
# shellcheck source=bench/probe_runs.sh
source "$root/bench/probe_runs.sh"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --jovik) jovik="$2"; shift 2 ;;
    --keys) keys="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    *) bench_common_option "$@" || { echo "unknown option: $1" >&2; exit 2; }; shift 2 ;;
  esac
done
[[ "$keys" =~ ^[1-9][0-9]*$ ]] || { echo "--keys takes a positive number" >&2; exit 2; }
jovik="$(realpath "${jovik:-$build/jovik}")"
help_file="$(realpath "$build/jvhel.dat")"
minimal="$(realpath "$build/bench/minimal_qt_window")"
keys_window="$(realpath "$build/bench/compare/minimal_keys_window")"
drive="$(realpath "$build/bench/compare/xtest_drive")"
for f in "$jovik" "$help_file" "$minimal" "$keys_window" "$drive"; do
  [[ -e "$f" ]] || { echo "missing: $f (build the bench tree: bench/run.sh)" >&2; exit 2; }
done
command -v callgrind_control >/dev/null ||
  { echo "callgrind not found (scripts/install-deps.sh bench)" >&2; exit 2; }

[[ -z "$keep" ]] || { mkdir -p "$keep" && keep="$(realpath "$keep")"; }
work="$(mktemp -d "${TMPDIR:-/tmp}/jovik-instructions.XXXXXX")"
probe_pid="" app_pid=""
cleanup() {
  set +e
  x_stop "$app_pid"
  x_end_session
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
bench_session "$work"

# dumped DIR PART: the instructions in the first dump callgrind wrote in DIR (one program a
# folder), which --keep keeps as PART.out.
dumped() {
  [[ -z "$keep" ]] || cp "$1"/callgrind.out.*.1 "$keep/$2.out"
  awk '/^totals:/ { print $2 }' "$1"/callgrind.out.*.1
}

# start PART NAME BINARY: the program under callgrind in a fresh folder of its own, its window
# mapped and the program idle; sets app_pid and dir.
start() {
  local name="$2" w=""
  dir="$work/$1-$name"
  mkdir -p "$dir/home"
  cp "$3" "$dir/$name"
  [[ "$name" == jovik ]] && cp "$help_file" "$dir/jvhel.dat"
  (cd "$dir" && exec env HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" \
    valgrind --tool=callgrind --callgrind-out-file="$dir/callgrind.out.%p" "./$name") \
    >"$dir/out.log" 2>&1 &
  app_pid=$!
  for _ in $(seq 600); do
    w="$(timeout 5 xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1)" || true
    [[ -n "$w" ]] && break
    sleep 0.1
  done
  [[ -n "$w" ]] || { echo "no window from $name" >&2; tail -n 5 "$dir/out.log" >&2; exit 1; }
  for _ in $(seq 50); do
    timeout 5 xdotool windowactivate --sync "$w" >/dev/null 2>&1 || true
    [[ "$(timeout 5 xdotool getwindowfocus 2>/dev/null)" == "$w" ]] && break
    sleep 0.1
  done
  "$drive" idle "$app_pid" "$idle_ms" >/dev/null
}

stop() {
  x_stop "$app_pid"
  app_pid=""
}

declare -A count
for name in jovik minimal_qt_window; do
  if [[ "$name" == jovik ]]; then start start jovik "$jovik"; else start start "$name" "$minimal"; fi
  callgrind_control -d "$app_pid" >/dev/null
  count[start_$name]="$(dumped "$dir" "start-$name")"
  stop
done
for name in jovik minimal_keys_window; do
  if [[ "$name" == jovik ]]; then start keys jovik "$jovik"; else start keys "$name" "$keys_window"; fi
  callgrind_control -z "$app_pid" >/dev/null
  "$drive" keylat "$app_pid" "$keys" 5 Escape >"$dir/keylat.out"
  grep -q "repainted=$keys " "$dir/keylat.out" ||
    { echo "$name did not repaint every key: $(cat "$dir/keylat.out")" >&2; exit 1; }
  callgrind_control -d "$app_pid" >/dev/null
  count[keys_$name]="$(dumped "$dir" "keys-$name")"
  stop
done

echo "Instructions counted by callgrind, Xvfb $DISPLAY + openbox, $(date -u '+%Y-%m-%d %H:%M UTC')"
awk -v js="${count[start_jovik]}" -v ms="${count[start_minimal_qt_window]}" \
  -v jk="${count[keys_jovik]}" -v mk="${count[keys_minimal_keys_window]}" -v n="$keys" 'BEGIN {
  printf "%-44s %12s %12s %7s\n", "", "jovik", "minimal", "ratio"
  printf "%-44s %11.2fM %11.2fM %6.3fx\n", "exec to idle after the first paint", js / 1e6, ms / 1e6, js / ms
  printf "%-44s %11.1fk %11.1fk %6.3fx\n", "a digit to its repaint (Escape share included)", \
    jk / n / 1e3, mk / n / 1e3, jk / mk }'
