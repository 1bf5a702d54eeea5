#!/bin/sh
# Fails when a tracked C++ source is not laid out as .clang-format says; prints the places.
# Fix them with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -eu
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
  echo "clang-format is missing (Debian: apt-get install clang-format)." >&2
  exit 2
fi
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "clang-format: every source is formatted."
