#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up time (to the map and to the first paint) and resident memory of Jovik against a
# minimal Qt window, on a private Xvfb with openbox. Jovik starts with its help file beside it,
# as installed. Usage: bench/measure_startup.sh [-n RUNS] [--build DIR] [--jovik PATH]
#   [--help-file PATH] [--minimal PATH] [--idle-ms MS] [--raw FILE]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
runs=20
build="$root/build-bench"
jovik=""
help_file=""
minimal=""
idle_ms=300
raw_out=""
# shellcheck source=bench/probe_runs.sh
source "$root/bench/probe_runs.sh"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --jovik) jovik="$2"; shift 2 ;;
    --help-file) help_file="$2"; shift 2 ;;
    --minimal) minimal="$2"; shift 2 ;;
    --raw) raw_out="$2"; shift 2 ;;
    -h|--help) sed -n '2,5p' "$0"; exit 0 ;;
    *) bench_common_option "$@" || { echo "unknown option: $1" >&2; exit 2; }; shift 2 ;;
  esac
done
jovik="$(realpath "${jovik:-$build/jovik}")"
minimal="$(realpath "${minimal:-$build/bench/minimal_qt_window}")"
probe="$(realpath "$build/bench/startup_probe")"
for f in "$jovik" "$minimal" "$probe"; do
  [[ -x "$f" ]] || { echo "missing program: $f (build with bench/run.sh)" >&2; exit 2; }
done
# The help text it reads from the current folder at start (built beside the program).
help_file="$(realpath "${help_file:-$(dirname "$jovik")/jvhel.dat}")"
[[ -f "$help_file" ]] || { echo "missing help file: $help_file (target help_text)" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/jovik-startup.XXXXXX")"
probe_pid=""
cleanup() {
  set +e
  # Only what this script started, by PID: the probe ends its program, then the window manager
  # goes before its server.
  x_stop "$probe_pid"
  x_end_session
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

bench_session "$work"

# Each start runs a fresh copy of the binary in a fresh folder, so no file from an earlier run
# (settings beside the executable) is found; jovik's help file is copied in, as a user has it.
measure() {  # measure NAME BINARY TAG: appends "program=NAME run=TAG <probe figures>"
  local name="$1" binary="$2" tag="$3"
  local dir="$work/$tag-$name"
  mkdir "$dir"
  cp "$binary" "$dir/$name"
  [[ "$name" == jovik ]] && cp "$help_file" "$dir/jvhel.dat"
  probe_start "program=$name run=$tag" "$dir" "$dir/$name"
  rm -rf "$dir"
}

results="$work/results.txt"
# One start of each first, not counted: it brings the libraries and fonts into the page cache.
measure jovik "$jovik" warm
measure minimal_qt_window "$minimal" warm
: >"$results"
for ((r = 1; r <= runs; r++)); do
  # ABBA order, so a drift of the machine during the runs hits both programs alike.
  if ((r % 2)); then order=(jovik minimal_qt_window); else order=(minimal_qt_window jovik); fi
  for name in "${order[@]}"; do
    if [[ "$name" == jovik ]]; then bin="$jovik"; else bin="$minimal"; fi
    measure "$name" "$bin" "$r"
    [[ -t 2 ]] && printf '\r%d/%d runs' "$r" "$runs" >&2
  done
done
[[ -t 2 ]] && printf '\r\033[K' >&2

minimum() { sort -g | head -n1; }
maximum() { sort -g | tail -n1; }

row() {  # row LABEL KEY DIVISOR DECIMALS
  local label="$1" key="$2" div="$3" fmt="%8.$4f" fmt2="%.$4f"
  local jm mm
  jm="$(field program=jovik "$key" | median)"
  mm="$(field program=minimal_qt_window "$key" | median)"
  awk -v l="$label" -v j="$jm" -v m="$mm" -v d="$div" -v f="$fmt" -v f2="$fmt2" \
    -v jlo="$(field program=jovik "$key" | minimum)" -v jhi="$(field program=jovik "$key" | maximum)" \
    -v mlo="$(field program=minimal_qt_window "$key" | minimum)" \
    -v mhi="$(field program=minimal_qt_window "$key" | maximum)" 'BEGIN {
      r = m > 0 ? sprintf("%.2fx", j / m) : "-";
      printf "%-22s " f " " f "  %6s   %17s  %17s\n", l, j / d, m / d, r,
        sprintf(f2 "-" f2, jlo / d, jhi / d), sprintf(f2 "-" f2, mlo / d, mhi / d) }'
}

# The first paint after the map, per start.
for p in jovik minimal_qt_window; do
  awk -v p="program=$p" '$1 == p { for (i = 3; i <= NF; i++) { split($i, kv, "=");
    f[kv[1]] = kv[2] } if (f["paint_ms"] >= 0) printf "%s paint_after_map_ms=%.2f\n", $0,
    f["paint_ms"] - f["map_ms"]; else print }' "$results"
done >"$results.new"
mv "$results.new" "$results"
[[ -n "$raw_out" ]] && cp "$results" "$raw_out"

echo "Start-up of $(basename "$jovik") (with $(basename "$help_file")) against minimal_qt_window:" \
  "$runs runs each, medians, Xvfb $DISPLAY + openbox, $(nproc) CPUs, $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "client window: jovik $(field program=jovik client | sort -u | paste -sd' ')," \
  "minimal_qt_window $(field program=minimal_qt_window client | sort -u | paste -sd' ')"
printf '%-22s %8s %8s  %6s   %17s  %17s\n' "median" jovik minimal ratio "jovik min-max" "minimal min-max"
row "start-up to map (ms)" map_ms 1 1
row "start-up to paint (ms)" paint_ms 1 1
row "  paint after map (ms)" paint_after_map_ms 1 1
row "  CPU time by map (ms)" cpu_ms 1 1
row "  CPU time by paint (ms)" paint_cpu_ms 1 1
row "VmRSS idle (MiB)" rss_kib 1024 1
row "  RssAnon (MiB)" anon_kib 1024 1
row "  RssFile (MiB)" file_kib 1024 1
row "  RssShmem (MiB)" shmem_kib 1024 1
row "VmHWM (MiB)" hwm_kib 1024 1
row "threads" threads 1 0
printf 'median of the per-run ratios: start-up to map %.2fx, to paint %.2fx, VmRSS %.2fx\n' \
  "$(paired program=jovik program=minimal_qt_window map_ms)" \
  "$(paired program=jovik program=minimal_qt_window paint_ms)" \
  "$(paired program=jovik program=minimal_qt_window rss_kib)"
program_messages
