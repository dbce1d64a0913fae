#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${VIRELLE_BUILD_DIR:-build}
# Lets ccache share results between checkouts in different folders (the debug information
# names the build folder, which ccache would otherwise hash).
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"
scripts/run-tests.sh "$build" --output-on-failure -j "$jobs"
