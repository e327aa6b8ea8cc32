#!/usr/bin/env bash
# Builds the benchmarks (RelWithDebInfo, in build-bench), runs them with repetitions and prints a table
# of medians: XML parse and save against pugixml, libxml2 and tinyxml2, whole-inventory load, save and
# clone with peak memory, collecting and dropping, and manufacturing.
#   scripts/bench.sh [repetitions] [extra Google Benchmark arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

repetitions=${1:-5}
shift || true
dir=build-bench
jobs=$(( $(nproc) < 2 ? $(nproc) : 2 ))

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVANE_BUILD_UI=OFF >/dev/null
cmake --build "$dir" -j "$jobs" --target tarvane_bench >/dev/null

json=$dir/bench.json
"$dir/bench/tarvane_bench" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_out="$json" --benchmark_out_format=json "$@" >/dev/null
python3 scripts/bench_table.py "$json"
