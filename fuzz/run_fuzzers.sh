#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang and runs each one for a number of executions:
#   fuzz/run_fuzzers.sh [executions per target, default 1000000] [build dir, default build-fuzz]
# The seed corpus is only read; what the fuzzer adds goes to <build dir>/corpus. Any input in
# fuzz/regressions/ named <target>-* is replayed first. Exits non-zero if any target fails.
set -euo pipefail

runs=${1:-1000000}
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$repo/build-fuzz}
case "$runs" in '' | *[!0-9]*) echo "executions must be a number: $runs" >&2; exit 2 ;; esac

export CC=${CC:-clang} CXX=${CXX:-clang++}
command -v "$CXX" >/dev/null || { echo "$CXX not found: install clang and libclang-rt-dev" >&2; exit 2; }
cmake -S "$repo/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

# Texts longer than the core's 800 kept digits reach its rounding shortcut for long numbers;
# settings files get room for a long line; a key code is 4 bytes.
declare -A max_len=([fuzz_num_text]=1200 [fuzz_paste_entry]=1200 [fuzz_ini]=8192
                    [fuzz_key_text]=4 [fuzz_help_decode]=4096)

status=0
for target in fuzz_num_text fuzz_paste_entry fuzz_ini fuzz_key_text fuzz_help_decode; do
  exe=$build/$target
  seeds=$repo/fuzz/corpus/${target#fuzz_}
  work=$build/corpus/$target
  artifacts=$build/artifacts/$target
  log=$build/logs/$target.log
  mkdir -p "$work" "$artifacts" "$(dirname "$log")"

  regressions=("$repo"/fuzz/regressions/"$target"-*)
  if [ -e "${regressions[0]}" ]; then
    if "$exe" "${regressions[@]}" >"$log.regressions" 2>&1; then
      echo "$target: ${#regressions[@]} regression input(s) pass"
    else
      echo "$target: FAILED on a regression input"
      grep -E '^(Running:|property broken|SUMMARY)|runtime error' "$log.regressions" | tail -n 3 || true
      status=1
      continue
    fi
  fi

  start=$(date +%s)
  if "$exe" -runs="$runs" -max_len="${max_len[$target]}" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$artifacts/" "$work" "$seeds" >"$log" 2>&1; then
    result=ok
  else
    result=FAILED
    status=1
  fi
  secs=$(($(date +%s) - start))
  # A crash ends the run early, before libFuzzer's own totals, so these may come out empty.
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  coverage=$(sed -n 's/^#[0-9].*cov: \([0-9]*\).*/\1/p' "$log" | tail -n 1)
  echo "$target: $result, ${executed:-?} executions in ${secs}s, coverage ${coverage:-?}" \
    "edges, corpus $(find "$work" -type f | wc -l) files"
  if [ "$result" != ok ]; then
    grep -E 'property broken|runtime error|ERROR|SUMMARY|Test unit written' "$log" | head -n 6 || true
    echo "full log: $log"
  fi
done
exit "$status"
