#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Jovik and starts it: ./scripts/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
# The help text is read from the current folder: start it where it lies.
cd build && exec ./jovik
