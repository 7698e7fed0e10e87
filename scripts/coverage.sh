#!/usr/bin/env bash
# Branch coverage of the modules the mutation run plants faults in (tools/mutation/modules.txt, the
# C++ ones): builds the suite with gcc's coverage counters into build-coverage/, runs it, and prints
# with gcovr, for each module, its lines and branches and which lines hold a branch no test took.
# Branches that only an exception thrown inside a call takes are left out, as the code throws none.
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
ctest --test-dir build-coverage --output-on-failure -j "$(nproc)"

if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(sed -e 's/#.*//' tools/mutation/modules.txt | awk '$1 ~ /\.cpp$/ {print $1}')
fi
filters=()
for file in "${files[@]}"; do
    filters+=(--filter "$(realpath -- "$file")")
done
gcovr --root . --object-directory build-coverage "${filters[@]}" --exclude-throw-branches --txt
gcovr --root . --object-directory build-coverage "${filters[@]}" --exclude-throw-branches --branches --txt
