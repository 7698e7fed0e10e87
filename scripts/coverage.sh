#!/usr/bin/env bash
# Branch coverage of the modules the mutation run plants faults in (tools/mutation/modules.txt, the
# C++ ones): builds the suite with gcc's coverage counters into build-coverage/, runs it, and prints
# with gcovr, for each module, its lines, branches and decisions, and each decision (if, loop, ?:)
# that no test took both ways. Branches that only an exception thrown inside a call takes are left
# out, as the code throws none.
#
#   scripts/coverage.sh              the listed modules
#   scripts/coverage.sh FILE...      these source files (core/bin.cpp ...)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --coverage
export QT_QPA_PLATFORM=offscreen
cmake -S . -B build-coverage -G Ninja -DCMAKE_BUILD_TYPE=Coverage -DCMAKE_CXX_FLAGS_COVERAGE="-O0 --coverage" \
    -DCMAKE_EXE_LINKER_FLAGS=--coverage -DCMAKE_SHARED_LINKER_FLAGS=--coverage -DCMAKE_MODULE_LINKER_FLAGS=--coverage \
    -DZUBO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-coverage
find build-coverage -name '*.gcda' -delete
# Children that give up root for "nobody" (permission failures taken for real) write their counts
# too: into folders and files every user may write.
find build-coverage -type d -exec chmod a+rwx {} +
(umask 0 && ctest --test-dir build-coverage --output-on-failure -j "$(nproc)")

if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(sed -e 's/#.*//' tools/mutation/modules.txt | awk '$1 ~ /\.cpp$/ {print $1}')
fi
filters=()
for file in "${files[@]}"; do
    filters+=(--filter "$(realpath -- "$file")")
done
options=(--root . --object-directory build-coverage "${filters[@]}" --exclude-throw-branches
    --exclude-unreachable-branches)
gcovr "${options[@]}" --txt
gcovr "${options[@]}" --branches --txt
# The decisions of the code itself (each if, loop, switch and ?: taken each way), which the branches
# above also count with those the compiler adds (an allocation or a static's first use that throws):
# per module, and each one that no test took both ways.
gcovr "${options[@]}" --decisions --json build-coverage/decisions.json
python3 - build-coverage/decisions.json <<'PYTHON'
import json, sys
files = json.load(open(sys.argv[1]))["files"]
print(f"{'Decisions':44}{'taken both ways':>18}")
for f in files:
    ways = [l["gcovr/decision"] for l in f["lines"] if "gcovr/decision" in l]
    both = sum(1 for w in ways if w.get("count_true", 0) and w.get("count_false", 0))
    print(f"{f['file']:44}{both:>8} of {len(ways):<5}")
for f in files:
    source = open(f["file"]).read().split("\n")
    for l in f["lines"]:
        w = l.get("gcovr/decision")
        if w and w["type"] == "conditional" and not (w["count_true"] and w["count_false"]):
            never = "never true" if not w["count_true"] else "never false"
            text = source[l["line_number"] - 1].strip()
            print(f"{f['file']}:{l['line_number']}: {never}: {text}")
PYTHON
