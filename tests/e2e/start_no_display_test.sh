#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Without an X display to run on (DISPLAY unset or empty, naming a server that does not run,
# or not a display name at all) the program says so in one line on standard error, naming
# the display, and ends with status 1: no crash, no core dump, no file written.
# Usage: start_no_display_test.sh PATH_TO_JOVIK
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_JOVIK" >&2; exit 2; }
command -v timeout >/dev/null || { echo "SKIP: missing tool: timeout" >&2; exit 77; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/jovik-e2e.XXXXXX") || exit 1
trap 'rm -rf -- "$tmp"' EXIT
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

# A display number no server here listens on: neither its socket nor its lock file exists.
free=9000
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

# DISPLAY (or "unset") | what standard error must name
cases=(
  "unset|DISPLAY is not set"
  "|DISPLAY is not set"
  ":$free|\":$free\""
  ":$free.0|\":$free.0\""
  "no display here|\"no display here\""
)

for c in "${cases[@]}"; do
  IFS='|' read -r display named <<<"$c"
  what="DISPLAY ${display:-(empty)}"
  rm -rf -- "$tmp/app"
  mkdir -p "$tmp/app" "$tmp/runtime"
  chmod 700 "$tmp/runtime"
  cp -- "$1" "$tmp/app/jovik" || fail "could not copy $1"
  # env takes its -u options before any assignment.
  env_args=(-u QT_QPA_PLATFORM -u WAYLAND_DISPLAY)
  if [ "$display" = unset ]; then env_args+=(-u DISPLAY); else env_args+=(DISPLAY="$display"); fi
  env_args+=(XDG_RUNTIME_DIR="$tmp/runtime")
  rc=0
  (cd "$tmp/app" && ulimit -c 0 && exec timeout -k 5 20 env "${env_args[@]}" ./jovik) \
    >"$tmp/out.log" 2>"$tmp/err.log" || rc=$?
  [ "$rc" = 1 ] || fail "$what: exit status $rc, not 1; standard error: $(cat "$tmp/err.log")"
  lines=$(wc -l <"$tmp/err.log")
  [ "$lines" = 1 ] || fail "$what: $lines lines on standard error: $(cat "$tmp/err.log")"
  grep -qF -- "$named" "$tmp/err.log" || fail "$what: standard error does not name $named: $(cat "$tmp/err.log")"
  [ -s "$tmp/out.log" ] && fail "$what: standard output: $(cat "$tmp/out.log")"
  left=$(find "$tmp/app" -mindepth 1 -printf '%f\n' | LC_ALL=C sort | tr '\n' ' ')
  [ "$left" = "jovik " ] || fail "$what: the program's folder holds $left"
  echo "ok: $what: $(cat "$tmp/err.log")"
done
echo "PASS: no X display, one line and status 1"
