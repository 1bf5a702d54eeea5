#!/bin/sh
# Runs clang-tidy (the checks in .clang-tidy) with the compile database of a build folder, and fails when
# it reports anything. Build first: the tests include files that moc generates.
# Usage:
#   tools/run-clang-tidy.sh [BUILD_DIR] [PATH_REGEX]   every file of src/ and tests/ (or those PATH_REGEX
#                                                      matches); slow: about half an hour on two cores
#   tools/run-clang-tidy.sh [BUILD_DIR] --changed [BASE]
#                                                      the sources a change touches: the .cpp files of
#                                                      src/ and tests/ changed since the merge base with
#                                                      BASE (default: main, else origin/main), and those
#                                                      beside a changed header; on BASE itself (or with
#                                                      neither), the last commit's. Uncommitted changes
#                                                      count too.
# Needs clang-tidy (Debian: apt-get install clang-tidy).
set -eu
cd "$(dirname "$0")/.."
build=build
case "${1:-}" in
  ''|--changed) ;;
  *) build=$1; shift ;;
esac
if [ ! -f "$build/compile_commands.json" ]; then
  echo "No $build/compile_commands.json: configure and build first (cmake -S . -B $build)." >&2
  exit 2
fi
if [ "${1:-}" = "--changed" ]; then
  base=${2:-}
  if [ -z "$base" ]; then
    for candidate in main origin/main; do
      if git rev-parse -q --verify "$candidate^{commit}" >/dev/null; then base=$candidate; break; fi
    done
  fi
  if [ -n "$base" ]; then
    since=$(git merge-base HEAD "$base")
  else
    echo "clang-tidy: no main or origin/main here; checking the last commit's sources." >&2
    since=HEAD
  fi
  if [ "$since" = "$(git rev-parse HEAD)" ]; then
    if ! git rev-parse -q --verify HEAD^ >/dev/null; then
      echo "clang-tidy: no earlier commit to compare with; check every source: tools/run-clang-tidy.sh $build" >&2
      exit 2
    fi
    since=HEAD^
  fi
  # A changed header is checked through the source beside it (clang-tidy checks the project's headers a
  # source includes).
  files=$( (git diff --name-only --diff-filter=d "$since" -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h';
            git ls-files --others --exclude-standard -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h') |
           sed 's/\.h$/.cpp/' | sort -u | while read -r f; do [ -f "$f" ] && printf '%s\n' "$f"; done)
  if [ -z "$files" ]; then
    echo "clang-tidy: no source changed since $(git rev-parse --short "$since")."
    exit 0
  fi
  count=$(printf '%s\n' "$files" | wc -l)
  echo "clang-tidy: $count sources changed since $(git rev-parse --short "$since")."
  # Only files the build compiles are in the database; run-clang-tidy takes a pattern of paths.
  pattern="^$(pwd)/($(printf '%s\n' "$files" | sed 's/[.+]/\\&/g' | paste -sd'|'))\$"
else
  pattern=${1:-"^$(pwd)/(src|tests)/"}
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
nice run-clang-tidy -p "$build" -j "$(nproc)" -quiet "$pattern" 2>&1 | tee "$log"
if grep -Eq '(warning|error): ' "$log"; then
  echo "clang-tidy: findings above." >&2
  exit 1
fi
echo "clang-tidy: no findings."
