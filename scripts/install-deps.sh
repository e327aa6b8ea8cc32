#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test, benchmark and run the designer.
# Idempotent: installs only what is missing, and refreshes the package lists only then.
set -euo pipefail

packages=(
    # compiler and build
    g++ cmake ninja-build pkg-config git
    # user interface toolkit (Widgets, Gui, Core, Test) and its platform plugins
    qt6-base-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core
    # libraries of the inventory library
    nlohmann-json3-dev libstb-dev
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev libxml2-utils
    # benchmark peers
    libpugixml-dev libxml2-dev libtinyxml2-dev
    # fuzzing
    clang libclang-rt-14-dev
    # a real window for screenshots
    xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
