#!/usr/bin/env bash
# Installs what is missing, builds as scripts/test.sh does, then starts Virelle with the
# arguments given (a ".GDC" or ".CPT" file to open, or --unregister).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${VIRELLE_BUILD_DIR:-build}
# Shares the compiler cache with scripts/test.sh (same settings), so a first start after the
# tests reuses their objects.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)" --target virelle
exec "$build/app/virelle" "$@"
