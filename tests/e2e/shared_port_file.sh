#!/usr/bin/env bash
# Two programs printing to one port file at the same time: Group Print prints
# sixteen group sheets and Pedigree Print sixteen charts, in batch runs, to the
# file that QZ7_LPT1 names. Each job (a chart, a run of the sheet menu)
# reaches the file whole: the file is the jobs of each run as it prints them
# alone (sixteen jobs, then the exit's reset codes), the jobs of the two runs
# in some order, never mixed.
# Arguments: the build directory and the source directory.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/qz7-shared.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$build/qz7-sample" "$source/sample" "$tmp/install" >/dev/null || fail "the sample installation could not be built"
cd "$tmp/install"

{ printf '3\n{Enter}\n'; for _ in $(seq 16); do printf '1{Enter}{Enter}35{Enter}\n'; done; printf '{Esc}\n{Esc}N{Enter}\n{Enter}'; } > ped.keys
{ printf '4\n{Enter}\n'; for _ in $(seq 16); do printf '1{Enter}1{Enter}1{Enter}\n'; done; printf '{Esc}{Esc}{Enter}{Enter}'; } > grp.keys

run() {  # program, key file, port file
  QZ7_LPT1="$3" "$build/$1" --keys "$2" --headless > /dev/null 2>> err.txt < /dev/null
  local status=$?
  [ $status -eq 0 ] || fail "$1: exit status $status: $(cat err.txt)"
}

# Each run alone, for the jobs it prints.
run QZ7PEDPR ped.keys alone-ped.prn
run QZ7GRPPR grp.keys alone-grp.prn
# The exit's job: compressed, mode 2, mode 3 off and 66 lines.
printf '\x12\x1bF\x1bx0\x1b2\x1bCB' > reset.prn
reset=$(stat -c %s reset.prn)
for run in ped grp; do
  [ "$(tail -c "$reset" "alone-$run.prn" | od -An -tx1)" = "$(od -An -tx1 < reset.prn)" ] ||
    fail "the $run run alone does not end with the exit's reset codes"
  # Sixteen jobs alike: one of them, which sixteen times make the run.
  head -c -"$reset" "alone-$run.prn" > "jobs-$run.prn"
  size=$(stat -c %s "jobs-$run.prn")
  [ $((size % 16)) = 0 ] || fail "the $run run's jobs are not sixteen alike"
  head -c $((size / 16)) "jobs-$run.prn" > "job-$run.prn"
  for _ in $(seq 16); do cat "job-$run.prn"; done | cmp -s - "jobs-$run.prn" ||
    fail "the $run run's jobs are not sixteen alike"
done

# whole FILE: FILE is the jobs of the two runs and their resets, each whole,
# in any order in which each run's reset comes after its jobs.
whole() {
  local rest=$1 ped=0 grp=0 resets=0 size
  local -A file=([ped]=job-ped.prn [grp]=job-grp.prn [reset]=reset.prn)
  cp "$rest" rest.prn
  while [ -s rest.prn ]; do
    local found=
    for part in ped grp reset; do
      size=$(stat -c %s "${file[$part]}")
      if cmp -s -n "$size" rest.prn "${file[$part]}"; then
        found=$part
        tail -c +$((size + 1)) rest.prn > next.prn && mv next.prn rest.prn
        break
      fi
    done
    case $found in
      ped) ped=$((ped + 1)) ;;
      grp) grp=$((grp + 1)) ;;
      reset) resets=$((resets + 1)) ;;
      *) return 1 ;;
    esac
  done
  [ $ped = 16 ] && [ $grp = 16 ] && [ $resets = 2 ]
}

# Both at once, a few times.
for attempt in 1 2 3; do
  rm -f shared.prn
  run QZ7PEDPR ped.keys shared.prn &
  ped=$!
  run QZ7GRPPR grp.keys shared.prn &
  grp=$!
  wait $ped || fail "the Pedigree Print run failed"
  wait $grp || fail "the Group Print run failed"
  whole shared.prn || fail "attempt $attempt: the jobs of the two runs are mixed in the port file"
done
echo "PASS"
