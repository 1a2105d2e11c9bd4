#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Key to repaint and CPU time per key stroke of jovik beside other builds (an older one, say)
# and the minimal window, with Qt's accessibility bridge off (no session bus) and on (the
# AT-SPI bus up, accessibility enabled, a client listening as a screen reader does), in one
# run on a private Xvfb with openbox. Each round starts every program afresh in both modes, in
# a rotated order, and measures KEYS digits from press to repaint (xtest_drive keylat) and the
# CPU time of 1000 strokes typed by xdotool. Prints per mode and program the medians over the
# rounds and the ratios to the first NAME given, round by round. With --orca the listening
# client is the Orca screen reader itself (run as root, in a process namespace of its own, so
# that it ends no other Orca), which also has every key sent to it before the program sees it.
# Usage: bench/compare/a11y_compare.sh [-n ROUNDS] [--keys N] [--build DIR] [--orca]
#   [NAME=JOVIK_BINARY...]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
rounds=6
keys=50
orca=0
build="$root/build-bench"
extra=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    -n|--rounds) rounds="$2"; shift 2 ;;
    --keys) keys="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --orca) orca=1; shift ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *=*) extra+=("$1"); shift ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
for v in "$rounds" "$keys"; do
  [[ "$v" =~ ^[1-9][0-9]*$ ]] || { echo "counts must be positive numbers" >&2; exit 2; }
done
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher
if [[ ! -x "$launcher" ]] || ! "$python" -c 'import pyatspi' 2>/dev/null; then
  echo "needs at-spi2-core and python3-pyatspi (scripts/install-deps.sh test)" >&2
  exit 1
fi

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DJOVIK_BENCH=ON >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target jovik >/dev/null
helpers="$build/compare"
cmake -S "$here" -B "$helpers" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$helpers" -j"$(nproc)" --target minimal_keys_window xtest_drive >/dev/null
drive="$(realpath "$helpers/xtest_drive")"
declare -A binary=([minimal_keys_window]="$(realpath "$helpers/minimal_keys_window")"
  [jovik]="$(realpath "$build/jovik")")
programs=()
for e in "${extra[@]}"; do
  binary[${e%%=*}]="$(realpath "${e#*=}")"
  programs+=("${e%%=*}")
done
programs+=(jovik minimal_keys_window)
base="${programs[0]}"

work="$(mktemp -d "${TMPDIR:-/tmp}/jovik-a11y.XXXXXX")"
app_pid="" bus_pid="" launcher_pid="" listener_pid=""
# shellcheck source=tests/e2e/x_session.sh
source "$root/tests/e2e/x_session.sh"
cleanup() {
  set +e
  for pid in "$app_pid" "$listener_pid" "$launcher_pid" "$bus_pid"; do x_stop "$pid"; done
  x_end_session
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

x_bench_session "$work"
unset SESSION_MANAGER
export QT_QPA_PLATFORM=xcb
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"

# The session bus and the AT-SPI bus, up for the whole run; programs of the "off" mode get a
# session bus address where nothing listens, so their bridge stays off.
info="$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1)"
session_bus="$(sed -n 1p <<<"$info")"
bus_pid="$(sed -n 2p <<<"$info")"
XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS="$session_bus" \
  "$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
address=""
for _ in $(seq 100); do
  address="$(DBUS_SESSION_BUS_ADDRESS="$session_bus" timeout 5 dbus-send --session \
    --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null)" &&
    break
  sleep 0.1
done
address="${address//[[:space:]]/}"
[[ -n "$address" ]] || { echo "no AT-SPI bus" >&2; exit 1; }
DBUS_SESSION_BUS_ADDRESS="$session_bus" dbus-send --session --print-reply --dest=org.a11y.Bus \
  /org/a11y/bus org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
  string:IsEnabled variant:boolean:true >/dev/null
xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "$address"
if ((orca)); then
  ((EUID == 0)) || { echo "--orca runs Orca in a process namespace, which needs root" >&2; exit 1; }
  mkdir -p "$work/orca/prefs"
  # --kill-child: ending unshare ends Orca, the first process of the namespace.
  env HOME="$work/orca" XDG_CONFIG_HOME="$work/orca/.config" XDG_DATA_HOME="$work/orca/.data" \
    XDG_CACHE_HOME="$work/orca/.cache" XDG_RUNTIME_DIR="$work/runtime" \
    DBUS_SESSION_BUS_ADDRESS="$session_bus" \
    unshare --pid --fork --mount-proc --kill-child orca -u "$work/orca/prefs" \
    >"$work/listener.log" 2>&1 &
  listener_pid=$!
  # Orca is listening once it has registered with the AT-SPI registry.
  for _ in $(seq 200); do
    DBUS_SESSION_BUS_ADDRESS="$session_bus" timeout 5 "$python" -c '
import pyatspi, sys
d = pyatspi.Registry.getDesktop(0)
sys.exit(0 if any(d.getChildAtIndex(i) and d.getChildAtIndex(i).name == "orca"
                  for i in range(d.childCount)) else 1)' 2>/dev/null && break
    sleep 0.1
  done
else
  DBUS_SESSION_BUS_ADDRESS="$session_bus" "$python" "$here/atspi_listener.py" \
    >"$work/listener.log" 2>&1 &
  listener_pid=$!
  for _ in $(seq 100); do grep -qx ready "$work/listener.log" && break; sleep 0.1; done
  grep -qx ready "$work/listener.log" || { cat "$work/listener.log" >&2; exit 1; }
fi

start_app() {  # start_app NAME MODE: a fresh copy in a fresh folder, focused and idle
  local name="$1" mode="$2" dir="$work/app" i w focus title bus
  rm -rf "$dir"
  mkdir -p "$dir/home" && mkdir -m 700 "$dir/runtime"
  cp "${binary[$name]}" "$dir/program"
  title='^Jovik$'
  [[ "$name" == minimal_keys_window ]] && title='^minimal_keys_window$'
  bus="unix:path=$work/no-session-bus"
  [[ "$mode" == on ]] && bus="$session_bus"
  timeout 5 xdotool mousemove 1279 1023 >/dev/null 2>&1 || true
  (cd "$dir" && exec env HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" \
    DBUS_SESSION_BUS_ADDRESS="$bus" ./program) >"$work/$name.log" 2>&1 &
  app_pid=$!
  app_win=""
  for ((i = 0; i < 150; i++)); do
    [[ -z "$app_win" ]] || break
    sleep 0.1
    for w in $(timeout 5 xdotool search --all --onlyvisible --pid "$app_pid" --name "$title" \
      2>/dev/null); do
      xprop -id "$w" WM_STATE 2>/dev/null | grep -q 'window state' && { app_win="$w"; break; }
    done
  done
  [[ -n "$app_win" ]] || { echo "no window from $name" >&2; exit 1; }
  for ((i = 0; i < 20; i++)); do
    timeout 5 xdotool windowactivate --sync "$app_win" >/dev/null 2>&1 || true
    focus="$(timeout 5 xdotool getwindowfocus 2>/dev/null)" || true
    [[ "$focus" == "$app_win" ]] && break
    sleep 0.1
  done
  [[ "$focus" == "$app_win" ]] || { echo "$name did not get the focus" >&2; exit 1; }
  "$drive" idle "$app_pid" 300 >/dev/null
}

fig() { awk -v k="$1" '{ for (i = 1; i <= NF; i++) { n = index($i, "=");
  if (substr($i, 1, n - 1) == k) { print substr($i, n + 1); exit } } }' <<<"$2"; }

strokes=()
for ((g = 0; g < 100; g++)); do strokes+=(1 2 3 4 5 6 7 8 9 Escape); done
results="$work/results.txt"
modes=(off on)
echo "$rounds rounds of ${programs[*]}, bridge ${modes[*]}: $keys digits timed, ${#strokes[@]} strokes" >&2
for ((r = 1; r <= rounds; r++)); do
  order=()
  for ((i = 0; i < ${#programs[@]}; i++)); do order+=("${programs[(i + r) % ${#programs[@]}]}"); done
  for ((m = 0; m < 2; m++)); do
    mode="${modes[(m + r) % 2]}"
    for name in "${order[@]}"; do
      start_app "$name" "$mode"
      line="$("$drive" keylat "$app_pid" "$keys" 5 Escape)"
      before="$("$drive" cpu "$app_pid")"
      timeout 120 xdotool key --delay 4 "${strokes[@]}"
      after="$("$drive" idle "$app_pid" 300)"
      cpu_us=$(awk -v a="$(fig cpu_ms "$after")" -v b="$(fig cpu_ms "$before")" \
        -v n="${#strokes[@]}" 'BEGIN { printf "%.1f", (a - b) * 1000 / n }')
      echo "round=$r mode=$mode program=$name p50_ms=$(fig p50_ms "$line")" \
        "p90_ms=$(fig p90_ms "$line") missed=$(fig missed "$line") cpu_us_per_key=$cpu_us" |
        tee -a "$results" >&2
      x_stop "$app_pid"
      app_pid=""
    done
  done
done
x_stop "$listener_pid"
listener_pid=""
echo "listener: $(grep events= "$work/listener.log" || echo 'no count')" >&2

echo
echo "| bridge | program | key to repaint p50 (ms) | ratio to $base | CPU per key (µs) | ratio to $base |"
echo "|---|---|---|---|---|---|"
for mode in "${modes[@]}"; do
  for name in "${programs[@]}"; do
    awk -v p="$name" -v b="$base" -v mode="$mode" '
      function fld(k,   i, n) { for (i = 1; i <= NF; i++) { n = index($i, "="); if (substr($i, 1, n - 1) == k) return substr($i, n + 1) } }
      function med(a, n,   i, j, t) { for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
      fld("mode") == mode { r = fld("round"); lat[fld("program"), r] = fld("p50_ms"); cpu[fld("program"), r] = fld("cpu_us_per_key"); rounds[r] = 1 }
      END { n = 0
        for (r in rounds) { n++; l[n] = lat[p, r] + 0; c[n] = cpu[p, r] + 0; lq[n] = lat[p, r] / lat[b, r]; cq[n] = cpu[p, r] / cpu[b, r] }
        printf "| %s | %s | %.3f | %.3fx | %.1f | %.3fx |\n", mode, p, med(l, n), med(lq, n), med(c, n), med(cq, n) }' "$results"
  done
done
