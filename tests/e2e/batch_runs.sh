#!/usr/bin/env bash
# Batch runs without a terminal: a key file prints a 6-generation chart of the
# sample's PED 35 to a print file, byte for byte; the exit status tells a run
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
echo "PASS"
