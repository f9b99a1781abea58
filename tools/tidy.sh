#!/usr/bin/env bash
# Runs the static checker (.clang-tidy) over the C++ sources of the project, in parallel, on the
# compile commands of a build folder. Prints only the findings; fails when there is one.
# Usage: tidy.sh [BUILD] [JOBS] [all]. By default the project's own code (engine, game, app, tools, server,
# bench); with "all" the tests too, which cost twice as much again (GoogleTest's headers in every
# file), too much for make test's budget on a two-core machine.
set -euo pipefail
build=${1:-build}
jobs=${2:-$(nproc)}
folders="engine|game|app|tools|bench|server"
if [ "${3:-}" = "all" ]; then
  folders="$folders|tests"
fi
root=$(cd "$(dirname "$0")/.." && pwd)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if run-clang-tidy -p "$build" -j "$jobs" -quiet "$root/($folders)/.*\\.cpp\$" >"$log" 2>&1; then
  echo "tidy: no findings"
else
  grep -E "(error|warning):" "$log" | sort -u || tail -40 "$log"
  echo "tidy: findings above"
  exit 1
fi
