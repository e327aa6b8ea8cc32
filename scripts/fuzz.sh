#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for the given number of seconds
# (default 60), seeded from tests/data and the inventory generator, with the file's dictionary.
# Exits non-zero when a target finds a crash, a leak or a failed check; the input that caused it is
# kept in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
dir=build-fuzz
jobs=$(( $(nproc) < 2 ? $(nproc) : 2 ))

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTARVANE_BUILD_FUZZ=ON -DTARVANE_BUILD_UI=OFF -DTARVANE_BUILD_TESTS=OFF -DTARVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$jobs"

seeds=$dir/seeds
mkdir -p "$seeds" "$dir/artifacts"
cp tests/data/*.iff "$seeds/"
"$dir/fuzz/tarvane_fuzz_seeds" "$seeds"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

status=0
for target in xml_parser inventory_loader; do
    corpus=$dir/corpus/$target
    mkdir -p "$corpus"
    echo "== fuzz $target for ${seconds}s"
    if ! "$dir/fuzz/tarvane_fuzz_$target" "$corpus" "$seeds" -dict=fuzz/iff.dict -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="$dir/artifacts/$target-" 2>"$dir/$target.log"; then
        tail -n 60 "$dir/$target.log"
        status=1
    else
        grep -E "^(#[0-9]+.*DONE|stat::number_of_executed_units|Done [0-9]+ runs)" "$dir/$target.log" || tail -n 3 "$dir/$target.log"
    fi
done
exit $status
