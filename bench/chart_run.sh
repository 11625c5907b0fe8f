#!/usr/bin/env bash
# Whole runs of qz7-chart on the database of 30,000 people (bench/make_database.cpp):
# a 6-generation fan chart and 4-generation descendant charts to PDF, each one
# process from start-up (fontconfig and cairo included) to the file renamed
# into place, timed beside /bin/true (the cost of starting any process) in
# hyperfine rounds. Prints the medians, the difference to /bin/true, the peak
# resident memory (/usr/bin/time -v) and the size of the chart.
#   bench/chart_run.sh [--as-is] [BUILD-DIRECTORY]   (default build-release)
# The build directory is configured as scripts/demo configures its build
# (scripts/lean-build); --as-is measures the tool already built there.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
as_is=false
if [ "${1:-}" = --as-is ]; then as_is=true; shift; fi
build=${1:-build-release}
rounds=${QZ7_BENCH_ROUNDS:-10}
runs_each=${QZ7_BENCH_RUNS:-40}  # in each round

for tool in hyperfine /usr/bin/time; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "installing $(basename "$tool")"
    apt-get install -y -qq "$(basename "$tool")" >/dev/null
  fi
done

if ! $as_is; then
  scripts/lean-build "$build" -DQZ7_TESTS=OFF -DQZ7_BENCH=ON -- qz7-chart qz7-bench-database >/dev/null
fi
build=$(cd "$build" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/qz7-chart-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/qz7-bench-database" "$source_dir/sample" "$work"
cd "$work"

# name|arguments. Person k has the parents 2k and 2k+1, three spouses and the
# twenty children 20k-18 to 20k+1 (those up to 30,000), so every fan is full.
# Person 1400's children have none: a family of twenty children and three
# spouses. Person 75 has 20 children and 380 grandchildren, a chart of 1,601
# boxes. (Person 1's four generations are 30,000 people in 92,000 texts.)
runs=(
  "6-generation fan chart|fan 35 --generations 6"
  "descendants of 1400|descendants 1400 --generations 4"
  "descendants of 75|descendants 75 --generations 4"
)

# The median in ms of command N (0 /bin/true, 1 the run) over the rounds' runs.
ms() {
  python3 -c 'import json, statistics, sys
times = [t for f in sys.argv[2:] for t in json.load(open(f))["results"][int(sys.argv[1])]["times"]]
print("%.2f" % (statistics.median(times) * 1000))' "$1" round*.json
}

needed=$(readelf -d "$build/qz7-chart" 2>/dev/null | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | wc -l)
echo "qz7-chart loads $needed shared libraries at start"
printf '%-28s %10s %10s %10s %9s %9s\n' "run" "median ms" "/bin/true" "over true" "peak MB" "PDF KB"
for run in "${runs[@]}"; do
  IFS='|' read -r name arguments <<<"$run"
  read -r -a words <<<"$arguments"
  command=("$build/qz7-chart" "${words[@]}" --force -o chart.pdf)
  # One run first: it must write its chart.
  rm -f chart.pdf
  if ! "${command[@]}" >/dev/null 2>err.txt || [ ! -s chart.pdf ]; then
    echo "$name: no chart was written: $(tail -n 3 err.txt)" >&2
    continue
  fi
  kb=$(( $(stat -c %s chart.pdf) / 1024 ))
  rm -f round*.json
  for round in $(seq "$rounds"); do
    hyperfine -N --warmup 5 --runs "$runs_each" --export-json "round$round.json" /bin/true "${command[*]}" >/dev/null 2>&1
  done
  floor=$(ms 0)
  median=$(ms 1)
  peak=$(/usr/bin/time -v "${command[@]}" 2>&1 >/dev/null |
    awk -F: '/Maximum resident set size/ {printf "%.2f", $2 / 1024}')
  over=$(python3 -c 'import sys; print("%+.2f" % (float(sys.argv[1]) - float(sys.argv[2])))' "$median" "$floor")
  printf '%-28s %10s %10s %10s %9s %9s\n' "$name" "$median" "$floor" "$over" "$peak" "$kb"
done
