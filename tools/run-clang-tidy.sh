#!/bin/sh
# Runs clang-tidy (the checks in .clang-tidy) over src/ and tests/ with the compile database of a build
# folder, and fails when it reports anything. Build first: the tests include files that moc generates.
# Usage: tools/run-clang-tidy.sh [BUILD_DIR] [PATH_REGEX]   (defaults: build, every file of src/ and tests/)
# Needs clang-tidy (Debian: apt-get install clang-tidy). Slow: several minutes on two cores.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
files=${2:-"^$(pwd)/(src|tests)/"}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "No $build/compile_commands.json: configure and build first (cmake -S . -B $build)." >&2
  exit 2
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
nice run-clang-tidy -p "$build" -j "$(nproc)" -quiet "$files" 2>&1 | tee "$log"
if grep -Eq '(warning|error): ' "$log"; then
  echo "clang-tidy: findings above." >&2
  exit 1
fi
echo "clang-tidy: no findings."
