#!/usr/bin/env bash
# Runs the static checker (.clang-tidy) over every C++ source of the project, in parallel, on the
# compile commands of a build folder. Prints only the findings; fails when there is one.
set -euo pipefail
build=${1:-build}
jobs=${2:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if run-clang-tidy -p "$build" -j "$jobs" -quiet "$root/(engine|game|app|tools|tests|bench)/.*\\.cpp\$" >"$log" 2>&1; then
  echo "tidy: no findings"
else
  grep -E "(error|warning):" "$log" | sort -u || tail -40 "$log"
  echo "tidy: findings above"
  exit 1
fi
