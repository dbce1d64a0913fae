#!/bin/sh
# Runs the register's pair walk over N fresh seeds (default 50), each in its own run of the test
# program, and names every seed that failed with the command that replays it.
#   scripts/register-pair-walk.sh [N] [first seed]
# The build folder is $VIRELLE_BUILD_DIR, else build/ beside this script's folder; the walk's
# program is built first when it is missing.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
build=${VIRELLE_BUILD_DIR:-$here/build}
program=$build/sync/provider/sync_provider_tests
count=${1:-50}
first=${2:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
if [ ! -x "$program" ]; then
    cmake --build "$build" --target sync_provider_tests || exit 2
fi
logs=$(mktemp -d)
failed=""
seed=$first
n=0
while [ "$n" -lt "$count" ]; do
    if QT_QPA_PLATFORM=offscreen VIRELLE_TEST_SEEDS=$seed "$program" \
        --gtest_filter='RegisterPairWalk.*' >"$logs/$seed.log" 2>&1; then
        rm -f "$logs/$seed.log"
    else
        failed="$failed $seed"
        echo "seed $seed failed: $(grep -m1 -A6 'Failure' "$logs/$seed.log" | grep -m1 'seed ')"
    fi
    seed=$(( (seed + 1) % 4294967296 ))
    n=$((n + 1))
done
if [ -z "$failed" ]; then
    echo "$count seeds from $first held"
    rmdir "$logs"
    exit 0
fi
echo "failed:$failed (logs in $logs)"
echo "replay: VIRELLE_TEST_SEEDS=<seed> QT_QPA_PLATFORM=offscreen $program --gtest_filter='RegisterPairWalk.*'"
exit 1
