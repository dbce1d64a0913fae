#!/usr/bin/env bash
# Builds everything with Clang as well (no tests run), so that the code stays buildable by both
# compilers without warnings. Clang's warnings come from its front end and do not depend on the
# optimisation, so this build only parses and checks each unit (NDEBUG as in the release build, so
# that the same code is compiled): it generates no code and links nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${VIRELLE_CLANG_BUILD_DIR:-build-clang}
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_FLAGS="-O0 -g0 -DNDEBUG" -DVIRELLE_TEST_CODE_FLAGS="-O0;-g0" -DVIRELLE_CHECK_ONLY=ON
cmake --build "$build" -j "$(nproc)"
