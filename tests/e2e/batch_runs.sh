#!/usr/bin/env bash
# Batch runs without a terminal: key files print a 6-generation chart of the
# sample's PED 35, a family group sheet and a 12-generation chart to print
# files, byte for byte; the exit status tells a run
# that ended at its exit prompt (0), one that met a failure message (2), and
# one whose keys ran out (3); QZ7MMENU --stamp makes a module start on its own.
# Arguments: the build directory and the source directory.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/qz7-batch.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

install="$tmp/install"
"$build/qz7-sample" "$source/sample" "$install" >/dev/null || fail "the sample installation could not be built"
cd "$install"

# Main-menu item 4, switch 5 (a print file), one chart of 35 with its spouse,
# then out through the list question and the exit prompt. Line ends are ignored.
cat > keys.txt <<'KEYS'
4
5{Enter}
1{Enter}{Enter}35{Enter}
{Esc}
{Esc}N{Enter}
{Enter}
KEYS
"$build/QZ7PEDPR" --keys keys.txt --headless > out.txt 2> err.txt < /dev/null
status=$?
[ $status -eq 0 ] || fail "exit status $status, expected 0: $(cat err.txt)"
grep -q "instead of starting QZ7MMENU" err.txt || fail "the program it would start is not named: $(cat err.txt)"
[ -f data/PRINTPED.1 ] || fail "no print file data/PRINTPED.1"
# The expected chart was printed on 12-22-2026; the exit sequence adds the
# reset codes (compressed, mode 2, mode 3 off and 66 lines) to the last job.
today=$(date +%m-%d-%Y)
expected="$tmp/expected.prn"
{ sed "s/12-22-2026/$today/" "$source/tests/pedigree/expected/six_35_spouse.prn"; printf '\x12\x1bF\x1bx0\x1b2\x1bCB'; } > "$expected"
cmp -s data/PRINTPED.1 "$expected" || fail "data/PRINTPED.1 differs from the expected chart"

# Group Print: the family group sheet of PED 1; Descendant Print: the
# 12-generation chart of PED 1. Both to print files, byte for byte as the
# suite prints them (the expected files carry the date 12-22-2026).
batch_print() {  # program, key file, print file, expected file
  "$build/$1" --keys "$2" --headless > /dev/null 2> err.txt < /dev/null
  local status=$?
  [ $status -eq 0 ] || fail "$1: exit status $status, expected 0: $(cat err.txt)"
  [ -f "$3" ] || fail "$1: no print file $3"
  sed "s/$today/12-22-2026/g" "$3" > "$tmp/printed.prn"
  cmp -s "$tmp/printed.prn" "$4" || fail "$1: $3 differs from $4"
}
printf '4\n5{Enter}\n1{Enter}1{Enter}1{Enter}\n{Esc}{Esc}{Enter}{Enter}\n' > group.keys
batch_print QZ7GRPPR group.keys data/PRINTGRP.1 "$source/tests/group/expected/sample_group_sheet_1.prn"
printf '5\n5{Enter}\n{Enter}1\n1{Enter}{Enter}\n{Esc}{Enter}\n' > descendant.keys
batch_print QZ7DESPR descendant.keys data/PRINTDES.1 "$source/tests/descendant/expected/sample_twelve_generation_1.prn"

# A failure message: the PED file is missing (shown, a key, the Modules Menu).
mv data/SAMPLE.PED data/SAMPLE.SAVED
printf '{Enter}' > keys2.txt
"$build/QZ7PEDPR" --keys keys2.txt --headless > /dev/null 2> err2.txt < /dev/null
status=$?
mv data/SAMPLE.SAVED data/SAMPLE.PED
[ $status -eq 2 ] || fail "exit status $status after a failure message, expected 2: $(cat err2.txt)"

# Keys that run out at the main menu.
printf '' > keys3.txt
"$build/QZ7PEDPR" --keys keys3.txt --headless > /dev/null 2> err3.txt < /dev/null
status=$?
[ $status -eq 3 ] || fail "exit status $status when the keys ran out, expected 3"
grep -q "ran out" err3.txt || fail "no word of the keys that ran out: $(cat err3.txt)"

# A key file that cannot be read: the program cannot run (1) and names it.
"$build/QZ7PEDPR" --keys missing.keys --headless > /dev/null 2> err4.txt < /dev/null
status=$?
[ $status -eq 1 ] || fail "exit status $status for a missing key file, expected 1"
grep -q "cannot read the key file missing.keys" err4.txt || fail "no word of the missing key file: $(cat err4.txt)"

# A stamp of another day stops the module before it prints; QZ7MMENU --stamp
# writes today's, and the same keys print again.
sed -i '100s/.*/0\r/' PROGINFO.QZ7
"$build/QZ7PEDPR" --keys keys.txt --headless > /dev/null 2>&1 < /dev/null
[ ! -f data/PRINTPED.2 ] || fail "a module printed although the Modules Menu had not run today"
"$build/QZ7MMENU" --stamp || fail "QZ7MMENU --stamp failed"
"$build/QZ7PEDPR" --keys keys.txt --headless > /dev/null 2>&1 < /dev/null
status=$?
[ $status -eq 0 ] || fail "exit status $status after --stamp, expected 0"
[ -f data/PRINTPED.2 ] || fail "no chart printed after --stamp"
# Arguments that cannot run: each ends with status 1 and says why.
mkfile() { printf '%s' "$2" > "$1"; }
mkfile empty.keys '{}'
check_refused() {  # expected message, arguments...
  local message=$1
  shift
  "$build/QZ7PEDPR" "$@" > /dev/null 2> err4.txt < /dev/null
  local status=$?
  [ $status -eq 1 ] || fail "$*: exit status $status, expected 1: $(cat err4.txt)"
  grep -qF -- "$message" err4.txt || fail "$*: no \"$message\": $(cat err4.txt)"
}
check_refused "cannot read the key file .: it is a directory" --keys . --headless
check_refused "cannot read the key file nothing.keys: there is no such file" --keys nothing.keys --headless
check_refused "--keys needs a FILE" --keys
check_refused "empty key name {}" --keys empty.keys --headless

# Keys from a pipe, and from a FIFO whose writer comes later: the program says
# that it waits for the writer, then runs.
"$build/QZ7PEDPR" --keys <(printf '{Esc}{Enter}') --headless > /dev/null 2> err5.txt < /dev/null
status=$?
[ $status -eq 0 ] || fail "keys from a pipe: exit status $status: $(cat err5.txt)"
grep -q "waiting for a writer" err5.txt && fail "a pipe with its writer is said to wait: $(cat err5.txt)"
mkfifo keys.fifo
"$build/QZ7PEDPR" --keys keys.fifo --headless > /dev/null 2> err5.txt < /dev/null &
pid=$!
for _ in $(seq 200); do grep -q "waiting for a writer on the key file keys.fifo" err5.txt && break; sleep 0.05; done
grep -q "waiting for a writer on the key file keys.fifo" err5.txt || fail "no word of the wait for a writer: $(cat err5.txt)"
printf '{Esc}{Enter}' > keys.fifo
wait $pid
status=$?
[ $status -eq 0 ] || fail "keys from a FIFO: exit status $status: $(cat err5.txt)"

# A print command still running at the exit. The command holds on until the
# test writes its exit status into a file, so that it is certain to be running.
# The run waits without a key, names the command, and ends with status 0 when
# it succeeds, 2 when it fails (the printer-fault message takes no key); an
# {Esc} as the next key leaves it running.
release="$tmp/release"
command="|cat > '$tmp/job.prn'; while [ ! -s '$release' ]; do sleep 0.05; done; exit \$(cat '$release')"
printf '3\n{Enter}\n1{Enter}{Enter}35{Enter}\n{Esc}\n{Esc}N{Enter}\n{Enter}' > command.keys
printf '3\n{Enter}\n1{Enter}{Enter}35{Enter}\n{Esc}\n{Esc}{Esc}N{Enter}\n{Enter}' > leave.keys
for case in 0:0 3:2; do
  rm -f "$release" "$tmp/job.prn"
  QZ7_LPT1="$command" "$build/QZ7PEDPR" --keys command.keys --headless > /dev/null 2> err6.txt < /dev/null &
  pid=$!
  for _ in $(seq 400); do grep -q "waits for the print command" err6.txt && break; sleep 0.05; done
  grep -qF "waits for the print command LPT1: ($command)" err6.txt || fail "the command waited for is not named: $(cat err6.txt)"
  sleep 0.3
  kill -0 $pid 2> /dev/null || fail "the run did not wait for its print command: $(cat err6.txt)"
  echo "${case%:*}" > "$release"
  wait $pid
  status=$?
  [ $status -eq "${case#*:}" ] || fail "command status ${case%:*}: exit status $status, expected ${case#*:}: $(cat err6.txt)"
  grep -q "ran out" err6.txt && fail "the wait took a key of the file: $(cat err6.txt)"
  [ -s "$tmp/job.prn" ] || fail "the print command got no job"
done
[ "$(grep -c "ended with status 3" err6.txt)" -eq 1 ] || fail "the failed command is not named once: $(cat err6.txt)"
rm -f "$release"
QZ7_LPT1="$command" "$build/QZ7PEDPR" --keys leave.keys --headless > /dev/null 2> err6.txt < /dev/null
status=$?
echo 0 > "$release"
[ $status -eq 0 ] || fail "Esc at the wait: exit status $status, expected 0: $(cat err6.txt)"
grep -q "leaves the print command .* running" err6.txt || fail "no word of the command left running: $(cat err6.txt)"
echo "PASS"

# The ports unset: each job goes to the PDF printer, which qz7-print runs as a
# command. Two charts make two whole PDFs, and the run ends with status 0
# whether qz7-print is still at work at the exit or not.
printf '3\n{Enter}\n1{Enter}{Enter}35{Enter}\n{Esc}\n3\n{Enter}\n1{Enter}{Enter}1{Enter}\n{Esc}\n{Esc}N{Enter}\n{Enter}' > pdf.keys
for round in 1 2 3; do
  rm -rf print
  env -u QZ7_LPT1 -u QZ7_LPT2 "$build/QZ7PEDPR" --keys pdf.keys --headless > /dev/null 2> err7.txt < /dev/null
  status=$?
  [ $status -eq 0 ] || fail "PDF printer, round $round: exit status $status, expected 0: $(cat err7.txt)"
  for pdf in print/LPT1-1.pdf print/LPT1-2.pdf; do
    [ "$(head -c 5 "$pdf" 2>/dev/null)" = "%PDF-" ] && tail -c 7 "$pdf" | grep -q '%%EOF' ||
      fail "PDF printer, round $round: $pdf is not a whole PDF: $(cat err7.txt)"
  done
done
