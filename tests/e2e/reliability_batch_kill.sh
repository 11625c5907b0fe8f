#!/usr/bin/env bash
# The real program killed with SIGKILL at many moments of a batch run that
# prints charts and saves their list at exit: <base>.ARR is always the old
# list or the whole new one, and the database files are never touched.
# Arguments: the build directory and the source directory.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/qz7-kill.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

install="$tmp/install"
"$build/qz7-sample" "$source/sample" "$install" >/dev/null || fail "the sample installation could not be built"
cd "$install"
arr=$(ls data/*.PED | sed 's/\.PED$/.ARR/')

# A range of 6-generation charts to a print file, then Y at the list question.
cat > keys.txt <<'KEYS'
4
5{Enter}
2{Enter}30{Enter}40{Enter}
{Esc}
{Esc}Y{Enter}
KEYS
sums() { md5sum data/*.PED data/*.GRP data/*.ADR data/*.DBI; }
database=$(sums)

# The whole new list, from a run that is not killed.
printf 'OLD!' > "$tmp/old.arr"
cp "$tmp/old.arr" "$arr"
start=$(date +%s%N)
"$build/QZ7PEDPR" --keys keys.txt --headless > /dev/null 2>&1 < /dev/null
took=$((($(date +%s%N) - start) / 1000000))
cmp -s "$arr" "$tmp/old.arr" && fail "the run saved no list"
cp "$arr" "$tmp/new.arr"
rm -f data/PRINTPED.*

# Forty kills spread over the time a whole run takes.
old=0 new=0
for step in $(seq 0 39); do
  delay=$((took * step / 40))
  cp "$tmp/old.arr" "$arr"
  "$build/QZ7PEDPR" --keys keys.txt --headless > /dev/null 2>&1 < /dev/null &
  pid=$!
  sleep "$((delay / 1000)).$(printf '%03d' $((delay % 1000)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if cmp -s "$arr" "$tmp/new.arr"; then
    new=$((new + 1))
  elif cmp -s "$arr" "$tmp/old.arr"; then
    old=$((old + 1))
  else
    fail "after a kill at $delay ms the list is neither the old nor the new one ($(stat -c %s "$arr") bytes)"
  fi
  rm -f data/PRINTPED.* "$arr".*.tmp
done
[ "$(sums)" = "$database" ] || fail "the database files were changed"
echo "PASS (a run takes $took ms; old list kept $old times, new list whole $new times)"
