#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Jovik without starting it, for an install: ./scripts/build.sh
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build -j"$(nproc)"
