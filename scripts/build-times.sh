#!/usr/bin/env bash
# Measures a cold build as a person with a fresh clone sees it: clones the repository, builds it
# with no compiler cache on the given number of cores and prints the wall time of CI's Clang pass
# (scripts/build-clang.sh), of the program alone (what scripts/run.sh builds), of every target and
# of ctest, and the sums as the README's test command and .ci/run take them, then what the build's own log
# and dependency records tell: the summed compile time, the slowest units, the headers most units
# include. Run by hand (it takes the machine for a while); the Debian packages must be installed.
#
#   scripts/build-times.sh [cores] [commit]   cold build of <commit> (HEAD) on <cores> (2) cores
#   scripts/build-times.sh --log <build>      only the figures from an existing build folder
#
# VIRELLE_BUILD_TIMES_DIR names the folder to clone into (a new one under /tmp otherwise);
# VIRELLE_BUILD_TIMES_KEEP=1 keeps it afterwards; VIRELLE_BUILD_TIMES_CPUS names the CPUs to pin to
# (taskset's list, "0-<cores - 1>" otherwise), to keep clear of another build on a shared machine.
set -euo pipefail

# Lists are cut with sed, which reads its whole input: with pipefail, head's early exit would end
# the script on the sorter's broken pipe.

# The log's figures: every entry's time once (the last run of each output; a command with several
# outputs counted once), split into compile units and the rest (links, archives, copies).
log_figures() {
    local build=$1
    local entries
    entries=$(mktemp)
    awk -F'\t' '!/^#/ { last[$4] = $1 "\t" $2 "\t" $5 "\t" $4 }
                END { for (o in last) print last[o] }' "$build/.ninja_log" |
        sort -t$'\t' -k1,1n -k2,2n >"$entries"
    # Lines: start, end, hash, output.
    awk -F'\t' '
        !seen[$1 "\t" $2 "\t" $3]++ {
            ms = $2 - $1
            if ($4 ~ /\.(o|gch)$/) { compile += ms; units++ } else { other += ms; others++ }
            if ($2 > wall) wall = $2
        }
        END {
            printf "Summed compile time:      %7.1f min  (%d units)\n", compile / 60000, units
            printf "Summed link/archive time: %7.1f min  (%d steps)\n", other / 60000, others
            printf "Estimate on 2 cores:      %7.1f min  (compile / 2 + link)\n", (compile / 2 + other) / 60000
            printf "Wall time in the log:     %7.1f min  (the last run that wrote each output)\n", wall / 60000
        }' "$entries"
    echo
    echo "Compile time by target (minutes, units):"
    awk -F'\t' '$4 ~ /\.(o|gch)$/ {
            t = $4; sub(/\.dir\/.*/, "", t); sub(/.*CMakeFiles\//, "", t)
            ms[t] += $2 - $1; n[t]++
        }
        END { for (t in ms) printf "  %7.1f %4d  %s\n", ms[t] / 60000, n[t], t }' "$entries" |
        sort -rn | sed -n "1,25p"
    echo
    echo "The twenty slowest compile units (seconds):"
    awk -F'\t' '$4 ~ /\.(o|gch)$/ { printf "  %6.1f  %s\n", ($2 - $1) / 1000, $4 }' "$entries" | sort -rn | sed -n "1,20p"
    echo
    echo "The slowest links and archives (seconds):"
    awk -F'\t' '$4 !~ /\.(o|gch)$/ { printf "  %6.1f  %s\n", ($2 - $1) / 1000, $4 }' "$entries" | sort -rn | sed -n "1,10p"
    rm -f "$entries"
}

# The headers most compile units include (directly or not), from ninja's dependency records: the
# project's own headers, then the external libraries by the units that pull any of their headers.
header_figures() {
    local build=$1
    local deps
    deps=$(mktemp)
    ninja -C "$build" -t deps >"$deps" 2>/dev/null || true
    local units
    units=$(grep -c '^[^ ].*: #deps' "$deps" || true)
    echo "The project's headers most units include (of $units units):"
    awk '/^[^ ].*: #deps/ { unit++ ; next }
         /^    / { f = $1
                   if (f ~ /^\/usr\// || f !~ /\.(h|hpp|hxx)$/) next
                   sub(/.*\.\.\//, "", f); n[f]++ }
         END { for (f in n) printf "  %5d  %s\n", n[f], f }' "$deps" | sort -rn | sed -n "1,30p"
    echo
    echo "External libraries by the units that include them:"
    awk '/^[^ ].*: #deps/ { for (l in here) n[l]++; delete here; next }
         /^    \/usr\// { f = $1
                   if (f ~ /\/qt6\/Qt[A-Za-z]+\//) { sub(/.*\/qt6\//, "", f); sub(/\/.*/, "", f); here[f] = 1 }
                   else if (f ~ /\/include\/gtest\//) here["gtest"] = 1
                   else if (f ~ /\/include\/gmock\//) here["gmock"] = 1
                   else if (f ~ /\/include\/benchmark\//) here["benchmark"] = 1
                   else if (f ~ /\/include\/unicode\//) here["icu"] = 1 }
         END { for (l in here) n[l]++; for (l in n) printf "  %5d  %s\n", n[l], l }' "$deps" | sort -rn
    rm -f "$deps"
}

if [ "${1:-}" = "--log" ]; then
    build=${2:?a build folder}
    log_figures "$build"
    echo
    header_figures "$build"
    exit 0
fi

cores=${1:-2}
commit=${2:-HEAD}
repo=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$repo" rev-parse --verify "$commit^{commit}")
work=${VIRELLE_BUILD_TIMES_DIR:-$(mktemp -d /tmp/virelle-build-times.XXXXXX)}
if [ "${VIRELLE_BUILD_TIMES_KEEP:-0}" != 1 ]; then
    trap 'rm -rf "$work"' EXIT
fi
src="$work/src"
build="$src/build"
cpus=${VIRELLE_BUILD_TIMES_CPUS:-0-$((cores - 1))}

echo "Cold build of $commit on $cores cores (CPUs $cpus), in $src"
git clone -q "$(git -C "$repo" rev-parse --path-format=absolute --git-common-dir)" "$src"
git -C "$src" checkout -q "$commit"

export CCACHE_DISABLE=1
now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { s = b - a; printf "%d m %02d s", s / 60, s % 60 }'; }
run() { taskset -c "$cpus" "$@"; }

tc=$(now)
(cd "$src" && VIRELLE_CLANG_BUILD_DIR="$src/build-clang" run scripts/build-clang.sh >"$work/build-clang.log")
t0=$(now)
run cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$work/configure.log"
t1=$(now)
run cmake --build "$build" -j "$cores" --target virelle >"$work/build-virelle.log"
t2=$(now)
run cmake --build "$build" -j "$cores" >"$work/build-all.log"
t3=$(now)
status=passed
# As scripts/test.sh runs it (scripts/run-tests.sh: eatmydata, the tests' folders in memory).
run "$repo/scripts/run-tests.sh" "$build" -j "$cores" --output-on-failure >"$work/ctest.log" || status=FAILED
t4=$(now)

echo
echo "The Clang pass (build-clang.sh): $(elapsed "$tc" "$t0")"
echo "Configure:                       $(elapsed "$t0" "$t1")"
echo "The program alone (virelle):     $(elapsed "$t1" "$t2")"
echo "Every target (after configure):  $(elapsed "$t1" "$t3")"
echo "ctest ($status):                 $(elapsed "$t3" "$t4")  $(grep -E 'tests (passed|failed)' "$work/ctest.log" || true)"
echo "Everything (configure to ctest): $(elapsed "$t0" "$t4")  (the README's test command)"
echo "As .ci/run (Clang, then all):    $(elapsed "$tc" "$t4")"
echo
log_figures "$build"
echo
header_figures "$build"
