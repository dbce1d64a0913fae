#!/usr/bin/env bash
# Builds everything with Clang as well (no tests run), so that the code stays buildable by both compilers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${VIRELLE_CLANG_BUILD_DIR:-build-clang}
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"
