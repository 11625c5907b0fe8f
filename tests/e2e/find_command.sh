#!/usr/bin/env bash
# qz7-find on the sample installation: the matches one a line in UTF-8, and
# its exit status: 0 something matched, 1 nothing did, 2 an error.
# Arguments: the build directory and the source directory.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/qz7-find.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
find=$build/qz7-find
install=$tmp/install
"$build/qz7-sample" "$source/sample" "$install" >/dev/null || fail "the sample installation could not be built"

expected=$(printf '%6s  %-39s  %-10s  %s\n' 8 'VANTREECE, Jasper Holt' 04-04-1845 10-10-1910 \
  40 'VANTREECE, Lucius Jasper' 07-07-1872 '' | sed 's/ *$//')
out=$("$find" --dir "$install" vant)
status=$?
[ "$status" = 0 ] || fail "status $status for a match"
[ "$out" = "$expected" ] || fail "the list was:
$out"
# Words in any order, any case; the current folder by default.
out=$(cd "$install" && "$find" JASPER luc)
[ "$out" = "$(echo "$expected" | tail -n 1)" ] || fail "two words gave: $out"

# PROGINFO.QZ7 and the DBI file with a lone CR at each line end, as the
# programs read them.
cp -r "$install" "$tmp/cr"
for file in "$tmp/cr/PROGINFO.QZ7" "$tmp/cr/data/SAMPLE.DBI"; do
  sed -i 's/\r$//' "$file" && tr '\n' '\r' <"$file" >"$file.cr" && mv "$file.cr" "$file"
done
out=$("$find" --dir "$tmp/cr" vant 2>&1)
[ "$out" = "$expected" ] || fail "with lone CR line ends the list was: $out"

"$find" --dir "$install" nobody >/dev/null
status=$?
[ "$status" = 1 ] || fail "status $status when nothing matched"

# Accented names are written as UTF-8, and found by their plain letters.
# The sample sources hold the records' bytes: code page 437.
mkdir -p "$tmp/src" && cp -r "$source/sample/." "$tmp/src/"
printf '\n[60]\nfirstName = Ren\x82e\nlastName = M\x81ller\n' >>"$tmp/src/people.txt"
"$build/qz7-sample" "$tmp/src" "$tmp/accents" >/dev/null || fail "the installation with accents could not be built"
out=$("$find" --dir "$tmp/accents" muller renee)
[ "$out" = "$(printf '%6s  %s' 60 'MÜLLER, Renée')" ] || fail "the accented name was: $out"

# A search in other letters is read as the import writes names: Zieliński as
# Zielinski, Зыков as Zykov. A search without a letter is a mistake, never a
# list of everyone; the caption record of the sample (PED 42) is no person; a
# NUL in a name is shown, and its line still ends.
printf '\n[61]\nfirstName = Anna\nlastName = ZYKOV\n\n[62]\nfirstName = Jan\nlastName = Zielinski\n' >>"$tmp/src/people.txt"
printf '\n[63]\nfirstName = Nu\x00l\nlastName = Zero\n' >>"$tmp/src/people.txt"
"$build/qz7-sample" "$tmp/src" "$tmp/letters" >/dev/null || fail "the installation with other letters could not be built"
out=$("$find" --dir "$tmp/letters" "Зыков")
[ "$out" = "$(printf '%6s  %s' 61 'ZYKOV, Anna')" ] || fail "Зыков gave: $out"
out=$("$find" --dir "$tmp/letters" "Zieliński")
[ "$out" = "$(printf '%6s  %s' 62 'ZIELINSKI, Jan')" ] || fail "Zieliński gave: $out"
for search in "†" "-"; do
  err=$("$find" --dir "$tmp/letters" "$search" 2>&1 >/dev/null)
  status=$?
  [ "$status" = 2 ] || fail "status $status for the search $search"
  echo "$err" | grep -q "holds no letter" || fail "the message for $search was: $err"
done
"$find" --dir "$install" surname >/dev/null
status=$?
[ "$status" = 1 ] || fail "status $status for the caption record's SURNAME"
"$find" --dir "$tmp/letters" zero >"$tmp/nul.txt" || fail "the name with a NUL was not found"
[ "$(cat "$tmp/nul.txt")" = "$(printf '%6s  %s' 63 'ZERO, Nu␀l')" ] || fail "the name with a NUL was: $(od -c "$tmp/nul.txt")"
[ "$(tail -c 1 "$tmp/nul.txt" | od -An -c | tr -d ' ')" = '\n' ] || fail "the line with a NUL has no line end"

# Errors: no installation, a database that cannot be read, no search, an
# empty folder name, a configuration or DBI file that is a directory.
err=$("$find" --dir '' smith 2>&1 >/dev/null)
status=$?
[ "$status" = 2 ] || fail "status $status for --dir ''"
mkdir -p "$tmp/dirs/PROGINFO.QZ7"
err=$("$find" --dir "$tmp/dirs" smith 2>&1 >/dev/null)
status=$?
[ "$status" = 2 ] || fail "status $status when PROGINFO.QZ7 is a directory"
echo "$err" | grep -qF "PROGINFO.QZ7: cannot be read: it is a directory" || fail "the message was: $err"
cp -r "$install" "$tmp/dbidir" && rm "$tmp/dbidir/data/SAMPLE.DBI" && mkdir "$tmp/dbidir/data/SAMPLE.DBI"
err=$("$find" --dir "$tmp/dbidir" smith 2>&1 >/dev/null)
status=$?
[ "$status" = 2 ] || fail "status $status when the DBI file is a directory"
echo "$err" | grep -qF "SAMPLE.DBI: cannot be read: it is a directory" || fail "the message was: $err"
err=$("$find" --dir "$tmp/none" smith 2>&1 >/dev/null)
status=$?
[ "$status" = 2 ] || fail "status $status without an installation"
echo "$err" | grep -q "PROGINFO.QZ7" || fail "the message was: $err"
# A mistyped option is a mistake on the command line, not a search that found
# no one; after -- every word is searched for.
err=$("$find" --dri "$install" vant 2>&1 >/dev/null)
status=$?
[ "$status" = 2 ] || fail "status $status for a mistyped option"
echo "$err" | grep -qF "qz7-find: unknown option --dri" || fail "the message was: $err"
"$find" --dir "$install" -- vant >/dev/null || fail "a search after -- found no one"
rm "$install/data/SAMPLE.PED"
"$find" --dir "$install" vant >/dev/null 2>&1
status=$?
[ "$status" = 2 ] || fail "status $status without the PED file"
"$find" --dir "$install" >/dev/null 2>&1
status=$?
[ "$status" = 2 ] || fail "status $status without a search"
echo "PASS"
