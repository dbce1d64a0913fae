#!/usr/bin/env bash
# Runs one benchmark program of two builds in turn, each run pinned to the same core, and prints
# each counter's lowest and median value for both: the same benchmark source measured against two
# versions of the code (see bench/README.md).
#   bench/side-by-side.sh OLD_BUILD NEW_BUILD BENCH [ROUNDS] [CORE] [-- benchmark arguments]
set -euo pipefail
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
old=$1 new=$2 bench=$3
rounds=${4:-3} core=${5:-2}
shift $(($# < 5 ? $# : 5))
[[ ${1:-} == -- ]] && shift
out=$(mktemp -d)
for ((round = 1; round <= rounds; ++round)); do
    for side in old new; do
        build=$old
        [[ $side == new ]] && build=$new
        taskset -c "$core" "$build/bench/$bench" --benchmark_format=json "$@" \
            >"$out/$side.$round.json" 2>"$out/$side.$round.err" || echo "$side run $round failed" >&2
    done
done
python3 - "$out" "$rounds" <<'PY'
import json, statistics, sys
folder, rounds = sys.argv[1], int(sys.argv[2])
values = {}  # (benchmark, counter) -> {"old": [...], "new": [...]}
for side in ("old", "new"):
    for round in range(1, rounds + 1):
        try:
            report = json.load(open(f"{folder}/{side}.{round}.json"))
        except (OSError, ValueError):
            continue
        for run in report.get("benchmarks", []):
            if run.get("run_type") == "aggregate":
                continue
            skip = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads",
                    "iterations", "time_unit", "family_index", "per_family_instance_index",
                    "aggregate_name", "aggregate_unit", "label", "error_occurred", "error_message"}
            for key, value in run.items():
                if key in skip or not isinstance(value, (int, float)):
                    continue
                values.setdefault((run["name"], key), {"old": [], "new": []})[side].append(value)
def cell(xs):
    return f"{min(xs):10.3f} {statistics.median(xs):10.3f}" if xs else f"{'-':>10} {'-':>10}"
print(f"{'counter':40} {'old low':>10} {'old med':>10} {'new low':>10} {'new med':>10}")
shown = None
for (name, key), sides in values.items():
    if name != shown:
        print(name)
        shown = name
    print(f"  {key[:38]:38} {cell(sides['old'])} {cell(sides['new'])}")
print(f"(runs and their errors kept in {folder})")
PY
