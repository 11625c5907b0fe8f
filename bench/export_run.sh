#!/usr/bin/env bash
# qz7-export of the 30,000-person database of bench/make_database.cpp, as one
# process: reading the records, writing the GEDCOM file and its report. Prints
# the median wall time (hyperfine, else the median of 21 runs), the peak
# resident memory (/usr/bin/time -v) and the size of the GEDCOM written, and
# whether they keep under 0.3 s and under twice that size.
#   bench/export_run.sh [BUILD-DIRECTORY]   (default build-release)
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
build=${1:-build-release}
[ -x /usr/bin/time ] || { echo "bench/export_run.sh needs /usr/bin/time (Debian's time)" >&2; exit 1; }

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQZ7_STATIC_RUNTIME=ON >/dev/null
cmake --build "$build" -j 6 --target qz7-export qz7-bench-database >/dev/null
build=$(cd "$build" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/qz7-export-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/qz7-bench-database" "$source_dir/sample" "$work"
db="$work/data/SAMPLE"
run=("$build/qz7-export" --force "$db" "$work/out.ged")
"${run[@]}" > "$work/summary.txt"

if command -v hyperfine >/dev/null 2>&1; then
  # hyperfine takes the command as one text: the paths quoted for its word splitting.
  hyperfine -N --warmup 3 --runs 30 --export-json "$work/result.json" "$(printf '%q ' "${run[@]}")" >/dev/null 2>&1
  median=$(python3 -c 'import json,sys; print("%.3f" % json.load(open(sys.argv[1]))["results"][0]["median"])' \
    "$work/result.json")
else
  times=()
  for _ in $(seq 21); do
    start=$(date +%s%N)
    "${run[@]}" >/dev/null
    times+=($(( $(date +%s%N) - start )))
  done
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 11p | awk '{printf "%.3f", $1 / 1e9}')
fi
peak_kb=$(/usr/bin/time -v "${run[@]}" 2>&1 >/dev/null | awk -F: '/Maximum resident set size/ {print $2 + 0}')
size=$(stat -c %s "$work/out.ged")

grep -E " people, | findings$" "$work/summary.txt"
printf '%-28s %10s s   (limit 0.300)\n' "median wall time" "$median"
printf '%-28s %10.2f MB  (limit %.2f, twice the GEDCOM)\n' "peak resident memory" "$(echo "$peak_kb / 1024" | bc -l)" \
  "$(echo "2 * $size / 1048576" | bc -l)"
printf '%-28s %10.2f MB\n' "GEDCOM written" "$(echo "$size / 1048576" | bc -l)"
awk -v t="$median" 'BEGIN { exit !(t < 0.3) }' || echo "SLOW: over 0.3 s"
[ $((peak_kb * 1024)) -lt $((2 * size)) ] || echo "LARGE: peak memory over twice the GEDCOM"
