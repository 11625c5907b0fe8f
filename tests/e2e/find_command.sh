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

# Errors: no installation, a database that cannot be read, no search.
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
