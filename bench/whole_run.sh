#!/usr/bin/env bash
# Whole-program runs on a database of 30,000 people: each feature as one
# process with --keys --headless, from start-up (configuration, printer codes,
# the database's description) to the exit sequence, and `--help`, each timed
# side by side with /bin/true (the cost of starting any process) in one
# hyperfine run. Prints the medians, the difference to /bin/true and the peak
# resident memory (/usr/bin/time -v) of each. The machine's load drifts, so
# each pair is timed in several short hyperfine rounds and the medians are
# taken over the runs of all rounds.
#   bench/whole_run.sh [--as-is] [BUILD-DIRECTORY]   (default build-release)
# The build directory is configured as scripts/demo configures its build
# (scripts/lean-build); --as-is measures the programs already built there.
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
  scripts/lean-build "$build" -DQZ7_TESTS=OFF -DQZ7_BENCH=ON -- QZ7PEDPR QZ7GRPPR QZ7DESPR qz7-bench-database >/dev/null
fi
build=$(cd "$build" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/qz7-whole-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/qz7-bench-database" "$source_dir/sample" "$work"
cd "$work"

# name, program, keys: each prints one item to a print file (switch 5) and
# leaves through the exit prompt. An empty key list is the --help run.
runs=(
  "6-generation pedigree chart|QZ7PEDPR|4 5{Enter} 1{Enter}35{Enter} {Esc}{Esc}N{Enter}{Enter}"
  "4-generation pedigree chart|QZ7PEDPR|3 5{Enter} 1{Enter}35{Enter} {Esc}{Esc}N{Enter}{Enter}"
)
# Group and Descendant Print join when their features are there.
[ -f "$source_dir/bench/whole_run_keys.txt" ] && while IFS= read -r line; do
  [ -n "$line" ] && [ "${line:0:1}" != "#" ] && runs+=("$line")
done < "$source_dir/bench/whole_run_keys.txt"
runs+=("QZ7PEDPR --help|QZ7PEDPR|")

# The median in ms of command N (0 /bin/true, 1 the run) over the rounds' runs.
ms() {
  python3 -c 'import json, statistics, sys
times = [t for f in sys.argv[2:] for t in json.load(open(f))["results"][int(sys.argv[1])]["times"]]
print("%.2f" % (statistics.median(times) * 1000))' "$1" round*.json
}

# What each program loads at start: the lean programs need no shared library.
for program in QZ7PEDPR QZ7GRPPR QZ7DESPR; do
  needed=$(readelf -d "$build/$program" 2>/dev/null | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | tr '\n' ' ')
  echo "$program: ${needed:-no shared library}"
done
printf '%-32s %10s %10s %10s %9s\n' "run" "median ms" "/bin/true" "over true" "peak MB"
for run in "${runs[@]}"; do
  IFS='|' read -r name program keys <<<"$run"
  if [ -z "$keys" ]; then
    command=("$build/$program" --help)
  else
    printf '%s' "$keys" > keys.txt
    command=("$build/$program" --keys keys.txt --headless)
    # One run first: it must end at its exit prompt and print.
    rm -f data/PRINT*
    if ! "${command[@]}" >/dev/null 2>err.txt; then
      echo "$name: the run did not end at its exit prompt: $(tail -n 3 err.txt)" >&2
      continue
    fi
    ls data/PRINT* >/dev/null 2>&1 || { echo "$name: nothing was printed" >&2; continue; }
  fi
  rm -f round*.json
  for round in $(seq "$rounds"); do
    hyperfine -N --warmup 5 --runs "$runs_each" --prepare 'rm -f data/PRINTPED.1 data/PRINTGRP.1 data/PRINTDES.1' \
      --export-json "round$round.json" /bin/true "${command[*]}" >/dev/null 2>&1
  done
  floor=$(ms 0)
  median=$(ms 1)
  rm -f data/PRINT*
  peak=$(/usr/bin/time -v "${command[@]}" 2>&1 >/dev/null |
    awk -F: '/Maximum resident set size/ {printf "%.2f", $2 / 1024}')
  over=$(python3 -c 'import sys; print("%+.2f" % (float(sys.argv[1]) - float(sys.argv[2])))' "$median" "$floor")
  printf '%-32s %10s %10s %10s %9s\n' "$name" "$median" "$floor" "$over" "$peak"
done
