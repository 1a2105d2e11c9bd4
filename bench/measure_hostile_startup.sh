#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of Jovik with a hostile file in the place of its help file or settings file, against
# a normal start (the built help text, no settings file) in the same run, on a private Xvfb
# with openbox. Each hostile start should stay within 1.2x of the normal one.
# Usage: bench/measure_hostile_startup.sh [-n RUNS] [--build DIR] [--idle-ms MS]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
runs=10
build="$root/build-bench"
idle_ms=300
# shellcheck source=bench/probe_runs.sh
source "$root/bench/probe_runs.sh"
while [[ $# -gt 0 ]]; do
  case "$1" in
    -h|--help) sed -n '2,5p' "$0"; exit 0 ;;
    *) bench_common_option "$@" || { echo "unknown option: $1" >&2; exit 2; }; shift 2 ;;
  esac
done
jovik="$(realpath "$build/jovik")"
probe="$(realpath "$build/bench/startup_probe")"
help_text="$(realpath "$build/jvhel.dat")"
for f in "$jovik" "$probe" "$help_text"; do
  [[ -e "$f" ]] || { echo "missing: $f (build with bench/run.sh)" >&2; exit 2; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/jovik-hostile.XXXXXX")"
probe_pid=""
cleanup() {
  set +e
  x_stop "$probe_pid"
  x_end_session
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

bench_session "$work"

# The hostile files, made once; each start links them into its fresh folder.
files="$work/files"
mkdir "$files"
head -c 1000000 /dev/zero | tr '\0' 'a' >"$files/line_1mb"
head -c 1000000 /dev/zero >"$files/nul_1mb"
head -c 300000000 <(yes 'A line of help text, the same again and again.') >"$files/text_300mb"
truncate -s 300000000 "$files/nul_300mb"
truncate -s 50G "$files/sparse_50g"

cases=(normal help_line_1mb help_nul_1mb help_text_300mb help_nul_300mb help_sparse_50g
  help_fifo ini_dev_zero ini_fifo ini_sparse_50g)

prepare() {  # prepare CASE DIR: the program, the help text and the hostile file in DIR
  local dir=$2
  cp "$jovik" "$dir/jovik"
  cp "$help_text" "$dir/jvhel.dat"
  case "$1" in
    normal) ;;
    help_line_1mb) ln -f "$files/line_1mb" "$dir/jvhel.dat" ;;
    help_nul_1mb) ln -f "$files/nul_1mb" "$dir/jvhel.dat" ;;
    help_text_300mb) ln -f "$files/text_300mb" "$dir/jvhel.dat" ;;
    help_nul_300mb) ln -f "$files/nul_300mb" "$dir/jvhel.dat" ;;
    help_sparse_50g) ln -f "$files/sparse_50g" "$dir/jvhel.dat" ;;
    help_fifo) rm "$dir/jvhel.dat" && mkfifo "$dir/jvhel.dat" ;;
    ini_dev_zero) ln -s /dev/zero "$dir/Jovik.ini" ;;
    ini_fifo) mkfifo "$dir/Jovik.ini" ;;
    ini_sparse_50g) ln -f "$files/sparse_50g" "$dir/Jovik.ini" ;;
  esac
}

results="$work/results.txt"
measure() {  # measure CASE TAG
  local dir="$work/run-$2-$1"
  mkdir "$dir"
  prepare "$1" "$dir"
  probe_start "case=$1 run=$2" "$dir" "$dir/jovik"
  rm -rf "$dir"
}

# A first start of each, not counted, brings everything into the page cache.
for c in "${cases[@]}"; do measure "$c" warm; done
: >"$results"
for ((r = 1; r <= runs; r++)); do
  # Each run starts at another case, so a drift of the machine hits all alike.
  for ((i = 0; i < ${#cases[@]}; i++)); do
    measure "${cases[(i + r) % ${#cases[@]}]}" "$r"
  done
  [[ -t 2 ]] && printf '\r%d/%d runs' "$r" "$runs" >&2
done
[[ -t 2 ]] && printf '\r\033[K' >&2

echo "Start-up with hostile files: $runs runs each, medians, Xvfb $DISPLAY + openbox," \
  "$(nproc) CPUs, $(date -u '+%Y-%m-%d %H:%M UTC')"
# Each hostile start against the normal start of the same run, which shares the machine's state.
printf '%-18s %9s %9s %8s %9s %9s\n' case "map (ms)" "paired" "CPU (ms)" "paired" "HWM (MiB)"
for c in "${cases[@]}"; do
  printf '%-18s %9.1f %8.2fx %8.1f %8.2fx %9.1f\n' "$c" "$(field "case=$c" map_ms | median)" \
    "$(paired "case=$c" case=normal map_ms)" "$(field "case=$c" cpu_ms | median)" \
    "$(paired "case=$c" case=normal cpu_ms)" \
    "$(field "case=$c" hwm_kib | median | awk '{ print $1 / 1024 }')"
done
program_messages
