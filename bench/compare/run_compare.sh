#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Jovik beside a minimal Qt window and Debian's galculator and speedcrunch, on a private Xvfb
# with openbox: start-up (to the map and to the first paint) and idle memory, key to repaint,
# CPU time per key stroke, a burst of 2002 key strokes, and a paste of 10 MB. Prints the tables
# and writes results.md and startup_memory.png.
# Usage: bench/compare/run_compare.sh [-n RUNS] [--build DIR] [--out DIR] [--raw FILE]
#   [--key-runs N] [--burst-runs N] [--paste-runs N] [--key-delay MS] [--latency-keys N]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
runs=15          # starts of each program
key_runs=3       # typing runs of 2000 strokes, each program
burst_runs=3     # bursts, each program
paste_runs=5     # pastes, each program
key_delay=4      # ms between the strokes typed by xdotool
latency_keys=500 # digits timed from the press to the repaint, each program
latency_rounds=10 # the digits in this many rounds, each program once a round
build="$root/build-bench"
out="$here"
raw_out=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    -n|--runs) runs="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --raw) raw_out="$2"; shift 2 ;;
    --key-runs) key_runs="$2"; shift 2 ;;
    --burst-runs) burst_runs="$2"; shift 2 ;;
    --paste-runs) paste_runs="$2"; shift 2 ;;
    --key-delay) key_delay="$2"; shift 2 ;;
    --latency-keys) latency_keys="$2"; shift 2 ;;
    -h|--help) sed -n '2,7p' "$0"; exit 0 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
for v in "$runs" "$key_runs" "$burst_runs" "$paste_runs" "$latency_keys"; do
  [[ "$v" =~ ^[1-9][0-9]*$ ]] || { echo "run counts must be positive numbers" >&2; exit 2; }
done
[[ "$key_delay" =~ ^[0-9]+$ ]] || { echo "--key-delay takes whole milliseconds" >&2; exit 2; }

log() { printf '[compare] %s\n' "$*" >&2; }

# --- 1. Debian packages: the two peers, the XTEST and DAMAGE headers, the X tools -----------
need=()
for pkg in galculator speedcrunch libxtst-dev libxdamage-dev xvfb openbox xdotool xclip x11-utils \
  qt6-base-dev cmake g++ pkg-config; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || need+=("$pkg")
done
if ((${#need[@]})); then
  log "installing: ${need[*]}"
  sudo_cmd=()
  ((EUID == 0)) || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${need[@]}" >&2 ||
    { "${sudo_cmd[@]}" apt-get update >&2 &&
      "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${need[@]}" >&2; }
fi

# --- Builds: jovik and the probes of the bench tree, then this folder's helpers --------------
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DJOVIK_BENCH=ON >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target jovik help_text minimal_qt_window startup_probe >/dev/null
if [[ -x "$build/bench/compare/xtest_drive" ]] && grep -q 'add_subdirectory(compare)' \
  "$root/bench/CMakeLists.txt" 2>/dev/null; then
  cmake --build "$build" -j"$(nproc)" --target minimal_keys_window xtest_drive chart_png >/dev/null
  helpers="$build/bench/compare"
else
  helpers="$build/compare"
  cmake -S "$here" -B "$helpers" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$helpers" -j"$(nproc)" >/dev/null
fi
jovik="$(realpath "$build/jovik")"
help_file="$(realpath "$build/jvhel.dat")"  # read from the current folder at start
minimal="$(realpath "$build/bench/minimal_qt_window")"
probe="$(realpath "$build/bench/startup_probe")"
keys_window="$(realpath "$helpers/minimal_keys_window")"
drive="$(realpath "$helpers/xtest_drive")"
chart="$(realpath "$helpers/chart_png")"
galculator="$(command -v galculator)"
speedcrunch="$(command -v speedcrunch)"

# --- The private X session ------------------------------------------------------------------
work="$(mktemp -d "${TMPDIR:-/tmp}/jovik-compare.XXXXXX")"
app_pid="" clip_pid="" job_pid=""
# shellcheck source=tests/e2e/x_session.sh
source "$root/tests/e2e/x_session.sh"
# shellcheck source=bench/compare/compare_report.sh
source "$here/compare_report.sh"
cleanup() {
  set +e
  for pid in "$job_pid" "$app_pid" "$clip_pid"; do x_stop "$pid"; done
  x_end_session
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

x_bench_session "$work"
unset SESSION_MANAGER
# No session bus: with the address unset Qt and GLib would autolaunch one through dbus-launch
# (milliseconds at a start, a daemon left behind); a socket that does not exist fails at once.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
export QT_QPA_PLATFORM=xcb

results="$work/results.txt"
: >"$results"
seq_no=0

# Fresh home, configuration, cache, data and runtime folders for one start, so no program finds
# a file an earlier start wrote. Sets dir and env_vars.
fresh_dir() {
  seq_no=$((seq_no + 1))
  dir="$work/start-$seq_no"
  mkdir -p "$dir/home/.config" "$dir/home/.cache" "$dir/home/.local/share" "$dir/home/.local/state"
  mkdir -m 700 "$dir/runtime"
  env_vars=(HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_CACHE_HOME="$dir/home/.cache"
    XDG_DATA_HOME="$dir/home/.local/share" XDG_STATE_HOME="$dir/home/.local/state"
    XDG_RUNTIME_DIR="$dir/runtime")
}

binary_of() {  # our programs run as a fresh copy in the fresh folder, the peers as installed
  case "$1" in
    jovik) cp "$jovik" "$dir/jovik"; cp "$help_file" "$dir/jvhel.dat"; echo "$dir/jovik" ;;
    minimal_qt_window) cp "$minimal" "$dir/minimal_qt_window"; echo "$dir/minimal_qt_window" ;;
    minimal_keys_window) cp "$keys_window" "$dir/minimal_keys_window"
      echo "$dir/minimal_keys_window" ;;
    galculator) echo "$galculator" ;;
    speedcrunch) echo "$speedcrunch" ;;
  esac
}

title_of() {
  case "$1" in
    jovik) echo '^Jovik$' ;;
    galculator) echo '^galculator$' ;;
    *) echo "^$1\$" ;;
  esac
}

# --- 2. Start-up to the first mapped window, and idle memory --------------------------------
measure_start() {  # measure_start NAME TAG
  local name="$1" tag="$2" exe rc=0
  fresh_dir
  exe="$(binary_of "$name")"
  # In the background, so a signal to this script is handled at once.
  env "${env_vars[@]}" "$probe" --dir "$dir" -- "$exe" >"$work/probe.out" \
    2>>"$work/programs.log" &
  job_pid=$!
  wait "$job_pid" || rc=$?
  job_pid=""
  rm -rf "$dir"
  if ((rc != 0)); then
    echo "the probe failed for $name (run $tag):" >&2
    tail -n 5 "$work/programs.log" >&2
    exit 1
  fi
  [[ "$tag" == warm ]] || echo "kind=startup program=$name run=$tag $(cat "$work/probe.out")" >>"$results"
}

programs=(jovik minimal_qt_window galculator speedcrunch)
log "start-up: $runs starts of each of ${programs[*]}"
# One uncounted start of each brings its libraries and fonts into the page cache.
for name in "${programs[@]}"; do measure_start "$name" warm; done
for ((r = 1; r <= runs; r++)); do
  # Each run in a rotated order, every second one reversed: a drift of the machine hits all alike.
  order=()
  for ((i = 0; i < ${#programs[@]}; i++)); do order+=("${programs[(i + r) % ${#programs[@]}]}"); done
  if ((r % 2 == 0)); then
    for ((i = ${#order[@]} - 1; i >= 0; i--)); do measure_start "${order[i]}" "$r"; done
  else
    for name in "${order[@]}"; do measure_start "$name" "$r"; done
  fi
done

# --- Programs that are typed into ------------------------------------------------------------
start_app() {  # start_app NAME: sets app_pid and app_win, the window focused, the program idle
  local name="$1" exe i w focus
  fresh_dir
  exe="$(binary_of "$name")"
  # The pointer in a corner, away from the new window: no tooltip, no hover repaints.
  timeout 5 xdotool mousemove 1279 1023 >/dev/null 2>&1 || true
  (cd "$dir" && exec env "${env_vars[@]}" "$exe") >"$dir/out.log" 2>&1 &
  app_pid=$!
  app_win=""
  for ((i = 0; i < 150; i++)); do
    [[ -z "$app_win" ]] || break
    sleep 0.1
    # The managed top-level (WM_STATE set by openbox), not a tooltip or popup of the program.
    for w in $(timeout 5 xdotool search --all --onlyvisible --pid "$app_pid" --name "$(title_of "$name")" \
      2>/dev/null); do
      xprop -id "$w" WM_STATE 2>/dev/null | grep -q 'window state' && { app_win="$w"; break; }
    done
  done
  [[ -n "$app_win" ]] || { echo "no window from $name" >&2; tail -n 5 "$dir/out.log" >&2; exit 1; }
  for ((i = 0; i < 20; i++)); do
    timeout 5 xdotool windowactivate --sync "$app_win" >/dev/null 2>&1 || true
    focus="$(timeout 5 xdotool getwindowfocus 2>/dev/null)" || true
    [[ "$focus" == "$app_win" ]] && break
    sleep 0.1
  done
  [[ "$focus" == "$app_win" ]] || { echo "$name did not get the focus" >&2; exit 1; }
  "$drive" idle "$app_pid" 300 >/dev/null
}

stop_app() {
  x_stop "$app_pid"
  app_pid=""
  cat "$dir/out.log" >>"$work/programs.log"
  rm -rf "$dir"
}

fig() {  # fig KEY LINE: the value of KEY in a line of key=value figures
  awk -v k="$1" '{ for (i = 1; i <= NF; i++) { n = index($i, "="); if (substr($i, 1, n - 1) == k)
    { print substr($i, n + 1); exit } } }' <<<"$2"
}

clipboard() {  # the CLIPBOARD text now, "(none)" when nobody serves it
  local text
  text="$(timeout 3 xclip -o -selection "${1:-clipboard}" 2>/dev/null)" || text="(none)"
  [[ -n "$text" ]] || text="(empty)"
  printf '%s' "$text" | head -c 40 | tr -c '[:alnum:].+-' '_'
}

# --- 3. CPU time per key stroke, typed by xdotool ---------------------------------------------
stroke_keys=()
for ((g = 0; g < 200; g++)); do stroke_keys+=(1 2 3 4 5 6 7 8 9 Escape); done
log "key strokes: ${#stroke_keys[@]} typed with xdotool (delay $key_delay ms), $key_runs runs each"
for ((r = 1; r <= key_runs; r++)); do
  if ((r % 2)); then order=(jovik minimal_keys_window); else order=(minimal_keys_window jovik); fi
  for name in "${order[@]}"; do
    start_app "$name"
    before="$("$drive" cpu "$app_pid")"
    t0=${EPOCHREALTIME/./}
    timeout 120 xdotool key --delay "$key_delay" "${stroke_keys[@]}"
    t1=${EPOCHREALTIME/./}
    after="$("$drive" idle "$app_pid" 300)"
    echo "kind=keys program=$name run=$r strokes=${#stroke_keys[@]} type_ms=$(((t1 - t0) / 1000))" \
      "cpu_ms=$(awk -v a="$(fig cpu_ms "$after")" -v b="$(fig cpu_ms "$before")" 'BEGIN{printf "%.2f", a-b}')" \
      "tick_cpu_ms=$(($(fig tick_cpu_ms "$after") - $(fig tick_cpu_ms "$before")))" >>"$results"
    stop_app
  done
done

# --- 3b. Key to repaint: an XTEST digit to the first DAMAGE of the window --------------------
# Digits 1-5, then the program's own clearing keys (untimed); every digit from an idle program.
reset_of() {
  case "$1" in
    jovik|minimal_keys_window) echo Escape ;;
    *) echo BackSpace,BackSpace,BackSpace,BackSpace,BackSpace ;;
  esac
}
latency_programs=(jovik minimal_keys_window galculator speedcrunch)
# Rounds of at least 10 digits that share the digits out evenly, as many as will go up to 10.
while ((latency_rounds > 1 && (latency_keys % latency_rounds != 0 || latency_keys / latency_rounds < 10))); do
  latency_rounds=$((latency_rounds - 1))
done
log "key to repaint: $latency_keys digits each on ${latency_programs[*]}, in $latency_rounds rounds"
for ((r = 1; r <= latency_rounds; r++)); do
  # A fresh program each round, in a rotated order: a drift of the machine hits all alike.
  for ((i = 0; i < ${#latency_programs[@]}; i++)); do
    name="${latency_programs[(i + r) % ${#latency_programs[@]}]}"
    start_app "$name"
    line="$("$drive" keylat "$app_pid" $((latency_keys / latency_rounds)) 5 "$(reset_of "$name")")"
    echo "kind=latency program=$name run=$r $line" >>"$results"
    stop_app
  done
done

# --- 4. One XTEST burst: "1", keypad plus, 1000 times, then Return and Ctrl+C ----------------
log "burst: 1000 x (1, keypad plus), Return, Ctrl+C, $burst_runs runs each on jovik and galculator"
for ((r = 1; r <= burst_runs; r++)); do
  if ((r % 2)); then order=(jovik galculator); else order=(galculator jovik); fi
  for name in "${order[@]}"; do
    start_app "$name"
    line="$("$drive" burst "$app_pid" 1000 "1,86" "Return,ctrl+c")"
    echo "kind=burst program=$name run=$r $line clipboard=$(clipboard) primary=$(clipboard primary)" >>"$results"
    stop_app
  done
done

# --- 5. Paste of 10,000,000 digits ----------------------------------------------------------
head -c 10000000 /dev/zero | tr '\0' 7 >"$work/digits.txt"
serve_digits() {  # xclip in the foreground, so it has a PID to end; ready once it answers
  x_stop "$clip_pid"
  xclip -quiet -selection clipboard -i "$work/digits.txt" >>"$work/xclip.log" 2>&1 &
  clip_pid=$!
  for _ in $(seq 100); do
    timeout 2 xclip -o -selection clipboard -t TARGETS >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "xclip does not serve the clipboard" >&2
  exit 1
}
log "paste: 10,000,000 digits by Ctrl+V, $paste_runs runs each on jovik and minimal_keys_window"
for ((r = 1; r <= paste_runs; r++)); do
  if ((r % 2)); then order=(jovik minimal_keys_window); else order=(minimal_keys_window jovik); fi
  for name in "${order[@]}"; do
    serve_digits
    start_app "$name"
    line="$("$drive" paste "$app_pid" "$clip_pid" "$X_XVFB_PID")"
    shown=""
    if [[ "$name" == jovik ]]; then
      # What the entry became: Enter makes it the accumulator, Ctrl+C copies it.
      timeout 10 xdotool key Return ctrl+c
      "$drive" idle "$app_pid" 200 >/dev/null
      shown=" entry=$(clipboard)"
    else
      shown=" entry=$(awk '/^pasted/ { n = $2 } END { print n "_characters" }' "$dir/out.log")"
    fi
    echo "kind=paste program=$name run=$r $line$shown" >>"$results"
    stop_app
  done
done
x_stop "$clip_pid"
clip_pid=""
[[ -n "$raw_out" ]] && cp "$results" "$raw_out"

# --- 6. Tables, results.md, chart -------------------------------------------------------------
compare_report
