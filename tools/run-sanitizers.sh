#!/bin/sh
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer in a folder of its own
# and runs every test there. Run it before an issue is resolved; it takes a full build (about 20 minutes
# on two cores) and so is not part of CI.
# Usage: tools/run-sanitizers.sh [BUILD_DIR]   (default: build-asan)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-asan}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DKQM_SANITIZE=ON
cmake --build "$build" -j"$(nproc)"
# Leaks inside other libraries' start-up are listed in tools/lsan.supp.
export LSAN_OPTIONS="suppressions=$(pwd)/tools/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
