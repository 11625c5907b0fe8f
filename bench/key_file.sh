#!/usr/bin/env bash
# Key files of 20 MB and 100 MB: the keys {Esc}{Enter} leave QZ7PEDPR at once,
# the rest of the file is letters that are never used, or one long bad token.
# Prints the wall time and peak resident memory (/usr/bin/time) of each run.
#   bench/key_file.sh [BUILD-DIRECTORY]   (default build-release)
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
build=${1:-build-release}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j 4 --target QZ7PEDPR qz7-sample >/dev/null
build=$(cd "$build" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/qz7-key-file.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/qz7-sample" "$source_dir/sample" "$work/install" >/dev/null
cd "$work/install"
for size in 20000000 100000000; do
  { printf '{Esc}{Enter}'; head -c "$size" /dev/zero | tr '\0' x; } > letters.keys
  { printf '{'; head -c "$size" /dev/zero | tr '\0' x; } > token.keys
  for keys in letters token; do
    /usr/bin/time -f "$keys $((size / 1000000)) MB: %e s, %M KB peak, status %x" \
      "$build/QZ7PEDPR" --keys $keys.keys --headless > /dev/null 2> err.txt < /dev/null || true
    tail -n 1 err.txt
    echo "  standard error: $(($(wc -c < err.txt))) bytes"
  done
done
