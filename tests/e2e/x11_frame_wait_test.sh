#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The X11 window manager's frame waits, a Qt Test program, on a private Xvfb with openbox.
# Usage: x11_frame_wait_test.sh PATH_TO_X11_FRAME_WAIT_TEST
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH_TO_X11_FRAME_WAIT_TEST" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

x_session_start_x
QT_QPA_PLATFORM=xcb timeout 50 "$1" || x_fail "x11_frame_wait_test failed"
x_log "passed"
