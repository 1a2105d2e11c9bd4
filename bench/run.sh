#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmarks and prints their figures: bench/run.sh [RUNS]
# RUNS is the number of starts of each program (default 20). Raw figures go to bench/results/.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-20}"
./scripts/install-deps.sh bench
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DJOVIK_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)" --target jovik help_text core_bench scale_bench help_bench minimal_qt_window startup_probe \
  minimal_keys_window xtest_drive
mkdir -p bench/results
stamp="$(date -u +%Y%m%d-%H%M%S)"
if git rev-parse --git-dir >/dev/null 2>&1; then
  echo "tree: $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- src CMakeLists.txt || echo ' with uncommitted changes in src')"
fi

echo
echo "== Core, cost per key (goal: under 1 us per key) =="
./build-bench/bench/core_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out="bench/results/core-$stamp.json" --benchmark_out_format=json

echo
echo "== The first F1 with a 1 MB help text, with bad bytes against without (goal: within 1.1x) =="
./build-bench/bench/help_bench --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="bench/results/help-$stamp.json" --benchmark_out_format=json

echo
echo "== History and memos through the shown windows, by list size (goal: under 1 ms each) =="
# Read the Time column: it is the timed key and its events only. CPU also holds the untimed
# refilling of the lists between iterations.
./build-bench/bench/scale_bench --benchmark_min_time=0.05 --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="bench/results/scale-$stamp.json" --benchmark_out_format=json

echo
echo "== Start-up and memory (goals: map within 1.15x, first paint at or below 1.0x, VmRSS within 1.03x of the minimal window) =="
./bench/measure_startup.sh -n "$runs" --build build-bench --raw "bench/results/startup-$stamp.txt" |
  tee "bench/results/startup-$stamp-table.txt"

echo
echo "== The same work counted in instructions, which the machine's load does not change =="
./bench/count_instructions.sh --build build-bench | tee "bench/results/instructions-$stamp.txt"

echo
echo "== Beside a minimal Qt window, galculator and speedcrunch (goals: faster and smaller than both; paste of 10 MB under 0.1 s and 30 MiB) =="
./bench/compare/run_compare.sh -n "$runs" --out "bench/results/compare-$stamp" \
  --raw "bench/results/compare-$stamp.txt" | tee "bench/results/compare-$stamp-table.txt"

echo
echo "== Fuzzing: every target for a million executions (FUZZ_RUNS), under ASan and UBSan =="
./fuzz/run_fuzzers.sh "${FUZZ_RUNS:-1000000}"

echo
echo "== Soak: one million random keys into the real main window, invariants after each =="
# The test build's soak test, run long; JOVIK_SOAK_SEED=N reproduces a failing run.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build build -j"$(nproc)" --target soak_test
JOVIK_SOAK_EVENTS="${JOVIK_SOAK_EVENTS:-1000000}" \
  ./build/tests/ui/soak_test
