#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The 10 MB paste of run_compare.sh alone, with ratios to the minimal window in the same round:
# xclip serves 10,000,000 × "7"; each round pastes once into minimal_keys_window, into jovik and
# into each further jovik binary given (an older build, say), in a rotated order.
# Usage: bench/compare/paste_compare.sh [-n ROUNDS] [--build DIR] [NAME=JOVIK_BINARY...]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
rounds=7
build="$root/build-bench"
extra=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    -n|--rounds) rounds="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    -h|--help) sed -n '2,5p' "$0"; exit 0 ;;
    *=*) extra+=("$1"); shift ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || { echo "rounds must be a positive number" >&2; exit 2; }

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
programs=(minimal_keys_window jovik)
for e in "${extra[@]}"; do
  binary[${e%%=*}]="$(realpath "${e#*=}")"
  programs+=("${e%%=*}")
done

work="$(mktemp -d "${TMPDIR:-/tmp}/jovik-paste.XXXXXX")"
app_pid="" clip_pid=""
# shellcheck source=tests/e2e/x_session.sh
source "$here/../../tests/e2e/x_session.sh"
cleanup() {
  set +e
  for pid in "$app_pid" "$clip_pid"; do x_stop "$pid"; done
  x_end_session
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

x_bench_session "$work"
unset DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER
export QT_QPA_PLATFORM=xcb

start_app() {  # start_app NAME: a fresh copy in a fresh folder, focused and idle
  local name="$1" dir="$work/app" i w focus title
  rm -rf "$dir"
  mkdir -p "$dir/home" && mkdir -m 700 "$dir/runtime"
  cp "${binary[$name]}" "$dir/program"
  title='^Jovik$'
  [[ "$name" == minimal_keys_window ]] && title='^minimal_keys_window$'
  timeout 5 xdotool mousemove 1279 1023 >/dev/null 2>&1 || true
  (cd "$dir" && exec env HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" ./program) \
    >"$work/$name.log" 2>&1 &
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

head -c 10000000 /dev/zero | tr '\0' 7 >"$work/digits.txt"
serve_digits() {  # a fresh xclip for every paste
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

fig() { awk -v k="$1" '{ for (i = 1; i <= NF; i++) { n = index($i, "=");
  if (substr($i, 1, n - 1) == k) { print substr($i, n + 1); exit } } }' <<<"$2"; }

results="$work/results.txt"
echo "paste of 10,000,000 digits, $rounds rounds of: ${programs[*]}" >&2
for ((r = 1; r <= rounds; r++)); do
  order=()
  for ((i = 0; i < ${#programs[@]}; i++)); do order+=("${programs[(i + r) % ${#programs[@]}]}"); done
  for name in "${order[@]}"; do
    serve_digits
    start_app "$name"
    line="$("$drive" paste "$app_pid" "$clip_pid" "$X_XVFB_PID")"
    shown=""
    if [[ "$name" != minimal_keys_window ]]; then
      timeout 10 xdotool key Return ctrl+c
      "$drive" idle "$app_pid" 200 >/dev/null
      shown="$(timeout 3 xclip -o -selection clipboard 2>/dev/null | head -c 40)" || shown="(none)"
    fi
    echo "round=$r program=$name repaint_ms=$(fig repaint_ms "$line") busy_ms=$(fig busy_ms "$line")" \
      "cpu_ms=$(fig cpu_ms "$line") after_mib=$(awk -v a="$(fig rss_after_kib "$line")" \
      -v b="$(fig rss_before_kib "$line")" 'BEGIN { printf "%.1f", (a - b) / 1024 }')" \
      "peak_mib=$(awk -v a="$(fig peak_kib "$line")" -v b="$(fig rss_before_kib "$line")" \
      'BEGIN { printf "%.1f", (a - b) / 1024 }') shows=${shown:-(empty)}" | tee -a "$results"
    x_stop "$app_pid"
    app_pid=""
  done
done

# Per program: medians and maxima over the rounds, and the ratio to the minimal window of the
# same round.
echo
echo "| program | repaint p50 (ms) | repaint max (ms) | runs over 100 ms | ratio p50 | ratio max | VmRSS after − before (MiB), p50 / max | peak − before (MiB) p50 |"
echo "|---|---|---|---|---|---|---|---|"
for name in "${programs[@]}"; do
  awk -v p="$name" '
    function fld(k,   i, n) { for (i = 1; i <= NF; i++) { n = index($i, "="); if (substr($i, 1, n - 1) == k) return substr($i, n + 1) } }
    function med(a, n,   i, j, t) { for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
    function max(a, n,   i, m) { m = a[1]; for (i = 2; i <= n; i++) if (a[i] > m) m = a[i]; return m }
    { r = fld("round"); prog = fld("program"); ms[prog, r] = fld("repaint_ms"); aft[prog, r] = fld("after_mib"); pk[prog, r] = fld("peak_mib"); rounds[r] = 1 }
    END { n = 0; over = 0
      for (r in rounds) { n++; t[n] = ms[p, r] + 0; q[n] = ms[p, r] / ms["minimal_keys_window", r]; a[n] = aft[p, r] + 0; b[n] = pk[p, r] + 0; if (t[n] >= 100) over++ }
      mx = max(t, n); qm = max(q, n); am = max(a, n)
      printf "| %s | %.1f | %.1f | %d of %d | %.2fx | %.2fx | %.1f / %.1f | %.1f |\n", p, med(t, n), mx, over, n, med(q, n), qm, med(a, n), am, med(b, n) }' "$results"
done
