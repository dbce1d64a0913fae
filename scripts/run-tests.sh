#!/usr/bin/env bash
# Runs ctest in the build folder <build> as scripts/test.sh and scripts/build-times.sh run it; the
# other arguments go to ctest.
#
# The tests' files live for one run, and a kill -9 keeps what was written: the disk only makes them
# wait. Their syncs to the disk are made nothing by eatmydata (a third to two thirds of the run on a
# disk that takes its time), and their folders are made in memory, in a folder of /dev/shm of this
# run alone (TMPDIR, removed afterwards): on a disk shared with other work, creating, renaming and
# removing thousands of small files waits on it too. The program itself always syncs, and a test run
# by hand on the disk still passes, only slower.
set -euo pipefail
build=${1:?a build folder}
shift
eat=()
command -v eatmydata >/dev/null && eat=(eatmydata)
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    TMPDIR=$(mktemp -d /dev/shm/virelle-tests.XXXXXX)
    # Open to every user as /tmp is: some tests switch to another user in the folders they make.
    chmod 1777 "$TMPDIR"
    export TMPDIR
    trap 'rm -rf "$TMPDIR"' EXIT
fi
cd "$build"
"${eat[@]}" ctest "$@"
