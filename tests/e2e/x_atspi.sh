# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The accessibility bus of an end-to-end session: source it after x_session.sh, and call
# x_atspi_start after x_session_start_x (which starts the session's own D-Bus).
#
#   x_atspi_start                  # AT-SPI bus up, accessibility switched on for the session
#   x_atspi_read tree              # what a screen reader sees of the program (atspi_read.py)

X_ATSPI_READ="$(dirname "${BASH_SOURCE[0]}")/atspi_read.py"
X_ATSPI_LAUNCHER=/usr/libexec/at-spi-bus-launcher
# Debian's own Python, which python3-pyatspi is installed for (another python3 may come first
# on the PATH).
: "${X_ATSPI_PYTHON:=/usr/bin/python3}"

# Skips the test (status 77) when the AT-SPI bus or python3-pyatspi is not installed.
x_atspi_require() {
  x_require_tools dbus-send dbus-daemon xprop
  if [ ! -x "$X_ATSPI_LAUNCHER" ] || ! "$X_ATSPI_PYTHON" -c 'import pyatspi' 2>/dev/null; then
    printf 'SKIP: needs at-spi2-core and python3-pyatspi (see scripts/install-deps.sh)\n' >&2
    exit 77
  fi
}

x__atspi_address() {
  X_ATSPI_ADDRESS=$(timeout 5 dbus-send --session --print-reply=literal --dest=org.a11y.Bus \
    /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null) || return 1
  X_ATSPI_ADDRESS=${X_ATSPI_ADDRESS//[[:space:]]/}
  [ -n "$X_ATSPI_ADDRESS" ]
}

x__atspi_enabled() {
  timeout 5 dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Get string:org.a11y.Status string:IsEnabled 2>/dev/null |
    grep -q true
}

# Starts the bus launcher on the session bus, switches accessibility on as a desktop does for
# a screen reader, and publishes the bus on the root window, where toolkits look first.
x_atspi_start() {
  if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ "$DBUS_SESSION_BUS_ADDRESS" = disabled: ]; then
    x_fail "the AT-SPI bus needs the session's own D-Bus (dbus-daemon)"
  fi
  # Its socket goes into the runtime folder, which is the test's own: the default folder in
  # the home is shared by every session with the same display number.
  mkdir -p "$X_TMP/runtime"
  chmod 700 "$X_TMP/runtime"
  XDG_RUNTIME_DIR="$X_TMP/runtime" "$X_ATSPI_LAUNCHER" --launch-immediately \
    >"$X_TMP/atspi-launcher.log" 2>&1 &
  x_track $!
  x_wait 15 "the AT-SPI bus to answer" x__atspi_address || x_fail "no AT-SPI bus"
  timeout 5 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null || x_fail "could not switch accessibility on"
  x_wait 5 "accessibility to be on" x__atspi_enabled || x_fail "IsEnabled stays false"
  timeout 5 xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "$X_ATSPI_ADDRESS" ||
    x_fail "could not set AT_SPI_BUS on the root window"
  x_log "AT-SPI bus at $X_ATSPI_ADDRESS"
}

# x_atspi_read COMMAND: atspi_read.py's output for COMMAND (tree, focused); fails with it.
x_atspi_read() {
  timeout 20 "$X_ATSPI_PYTHON" "$X_ATSPI_READ" "$1" 2>>"$X_TMP/atspi-read.log"
}
