#!/usr/bin/env bash
# Installs what is missing, builds the designer and starts it.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

if [ ! -x build/src/app/tarvane-designer ]; then
    echo "The inventory library and its tests are built; the designer application is not written yet."
    exit 0
fi
exec build/src/app/tarvane-designer "$@"
