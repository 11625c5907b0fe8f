#!/usr/bin/env bash
# Whole-program runs on a database of 30,000 people: each feature as one
# process with --keys --headless, from start-up (configuration, printer codes,
# the database's description) to the exit sequence. Prints the median wall
# time (hyperfine) and the peak resident memory (/usr/bin/time -v) of each.
#   bench/whole_run.sh [BUILD-DIRECTORY]   (default build-release)
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
build=${1:-build-release}

for tool in hyperfine /usr/bin/time; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "installing $(basename "$tool")"
    apt-get install -y -qq "$(basename "$tool")" >/dev/null
  fi
done

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQZ7_STATIC_RUNTIME=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target QZ7PEDPR QZ7GRPPR QZ7DESPR qz7-bench-database >/dev/null
build=$(cd "$build" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/qz7-whole-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/qz7-bench-database" "$source_dir/sample" "$work"
cd "$work"

# name, program, keys: each prints one item to a print file (switch 5) and
# leaves through the exit prompt.
runs=(
  "6-generation pedigree chart|QZ7PEDPR|4 5{Enter} 1{Enter}35{Enter} {Esc}{Esc}N{Enter}{Enter}"
  "4-generation pedigree chart|QZ7PEDPR|3 5{Enter} 1{Enter}35{Enter} {Esc}{Esc}N{Enter}{Enter}"
)
# Group and Descendant Print join when their features are there.
[ -f "$source_dir/bench/whole_run_keys.txt" ] && while IFS= read -r line; do
  [ -n "$line" ] && [ "${line:0:1}" != "#" ] && runs+=("$line")
done < "$source_dir/bench/whole_run_keys.txt"

printf '%-34s %12s %12s\n' "feature" "median ms" "peak MB"
for run in "${runs[@]}"; do
  IFS='|' read -r name program keys <<<"$run"
  printf '%s' "$keys" > keys.txt
  # One run first: it must end at its exit prompt and print.
  rm -f data/PRINT*
  if ! "$build/$program" --keys keys.txt --headless >/dev/null 2>err.txt; then
    echo "$name: the run did not end at its exit prompt: $(tail -n 3 err.txt)" >&2
    continue
  fi
  ls data/PRINT* >/dev/null 2>&1 || { echo "$name: nothing was printed" >&2; continue; }
  hyperfine -N --warmup 5 --runs 200 --prepare 'rm -f data/PRINTPED.1 data/PRINTGRP.1 data/PRINTDES.1' \
    --export-json result.json "$build/$program --keys keys.txt --headless" >/dev/null 2>&1
  median=$(python3 -c 'import json; print("%.2f" % (json.load(open("result.json"))["results"][0]["median"] * 1000))')
  rm -f data/PRINT*
  peak=$(/usr/bin/time -v "$build/$program" --keys keys.txt --headless 2>&1 >/dev/null |
    awk -F: '/Maximum resident set size/ {printf "%.2f", $2 / 1024}')
  printf '%-34s %12s %12s\n' "$name" "$median" "$peak"
done
