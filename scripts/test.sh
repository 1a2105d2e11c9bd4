#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Jovik with its tests and runs every one of them: ./scripts/test.sh
# The build is strict (a warning fails it) and holds a second, sanitized tree (ASan and UBSan)
# whose core and UI tests run as the test sanitized_tests.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh test
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DJOVIK_STRICT=ON \
  -DJOVIK_SANITIZED_TESTS=ON
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
