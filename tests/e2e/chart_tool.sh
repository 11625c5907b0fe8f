#!/usr/bin/env bash
# qz7-chart on the sample installation and on a tree that qz7-import made:
# the four kinds in the three formats, each read back (PDF by poppler, SVG by
# an XML parser with the names as text elements, PNG of the size the canvas
# and --dpi give), and the exit statuses 0, 1 and 2.
# Arguments: the build directory and the source directory.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
for tool in pdfinfo pdftotext python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
tmp=$(mktemp -d "${TMPDIR:-/tmp}/qz7-chart.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
chart=$build/qz7-chart
"$build/qz7-sample" "$source/sample" "$tmp/sample" >/dev/null || fail "the sample installation could not be built"
"$build/qz7-import" --install "$tmp/imported" "$source/sample/sample.ged" "$tmp/imported/data/TREE" >/dev/null ||
  fail "the sample GEDCOM file could not be imported"
today=$(date +%m-%d-%Y)

# What the SVG holds: its size in points, then each text element's text.
svg_texts() {
  python3 - "$1" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
ns = '{http://www.w3.org/2000/svg}'
print(root.get('width').removesuffix('pt'), root.get('height').removesuffix('pt'))
for e in root.iter(ns + 'text'):
    print(e.text)
PY
}
png_size() {
  python3 -c 'import struct, sys
d = open(sys.argv[1], "rb").read(24)
assert d[1:4] == b"PNG", "not a PNG"
print(*struct.unpack(">II", d[16:24]))' "$1"
}

# installation|database name|kind|person|a name the chart must show
runs=(
  "sample|SAMPLE|fan|35|Percival"
  "sample|SAMPLE|ancestors|35|Percival"
  "sample|SAMPLE|descendants|3|Barnabas"
  "sample|SAMPLE|hourglass|9|Ezekiel"
  "imported|TREE|fan|tobias marrowby|Tobias"
  "imported|TREE|ancestors|tobias marrowby|Tobias"
  "imported|TREE|descendants|jonas albrecht|Jonas"
  "imported|TREE|hourglass|tobias marrowby|Tobias"
)
for run in "${runs[@]}"; do
  IFS='|' read -r install database kind person name <<<"$run"
  out=$tmp/$install-$kind
  for format in pdf svg png; do
    # shellcheck disable=SC2086  # the person's words as separate arguments
    "$chart" --dir "$tmp/$install" "$kind" $person -o "$out.$format" 2>"$tmp/err" ||
      fail "$kind $person ($install) to $format ended with status $?: $(cat "$tmp/err")"
  done
  pdfinfo "$out.pdf" >"$tmp/info" 2>&1 || fail "poppler cannot read the $kind chart: $(cat "$tmp/info")"
  grep -q '^Pages: *1$' "$tmp/info" || fail "the $kind chart is not one page: $(cat "$tmp/info")"
  # A fan's names turn with its rings, which pdftotext reads letter by letter.
  if [ "$kind" != fan ]; then
    pdftotext -raw "$out.pdf" - | tr -s ' \n' ' ' >"$tmp/text"
    grep -qi "$name" "$tmp/text" || fail "pdftotext does not find $name in the $kind chart: $(head -c 400 "$tmp/text")"
    grep -qF "$today" "$tmp/text" || fail "the $kind chart's title has not today's date $today"
  fi
  svg_texts "$out.svg" >"$tmp/texts" 2>&1 || fail "the $kind chart's SVG is not XML: $(tail -n 3 "$tmp/texts")"
  grep -qi "$name" "$tmp/texts" || fail "no text element of the $kind chart names $name"
  grep -qF "$today" "$tmp/texts" || fail "no text element of the $kind chart has today's date $today"
  grep -qxF "$database" "$tmp/texts" || fail "the $kind chart does not name the database $database"
  # The PNG is the SVG's canvas at 150 pixels an inch.
  read -r width height <"$tmp/texts"
  expected=$(python3 -c 'import math, sys; print(*(math.ceil(float(v) * 150 / 72 - 1e-9) for v in sys.argv[1:]))' "$width" "$height")
  [ "$(png_size "$out.png")" = "$expected" ] || fail "the $kind chart's PNG is $(png_size "$out.png"), not $expected"
done

# --dpi sets the PNG's size; --poster tiles a large chart over several sheets.
"$chart" --dir "$tmp/sample" ancestors 35 --dpi 72 -o "$tmp/small.png" || fail "--dpi 72 failed"
svg_texts "$tmp/sample-ancestors.svg" >"$tmp/texts"
read -r width height <"$tmp/texts"
expected=$(python3 -c 'import math, sys; print(*(math.ceil(float(v) - 1e-9) for v in sys.argv[1:]))' "$width" "$height")
[ "$(png_size "$tmp/small.png")" = "$expected" ] || fail "at 72 dpi the PNG is $(png_size "$tmp/small.png"), not $expected"
"$chart" --dir "$tmp/sample" fan 35 --generations 10 --poster --paper a4 -o "$tmp/poster.pdf" ||
  fail "a 10-generation fan as a poster failed"
pages=$(pdfinfo "$tmp/poster.pdf" | sed -n 's/^Pages: *//p')
[ "${pages:-0}" -gt 1 ] || fail "the 10-generation fan poster has ${pages:-no} pages"

# Statuses: several match (listed with their numbers), no one does, usage, a file that exists.
"$chart" --dir "$tmp/sample" fan quillfeather -o "$tmp/x.pdf" 2>"$tmp/err"
[ $? = 1 ] || fail "several matches did not give status 1"
grep -q '^    35  QUILLFEATHER, Percival Orrin' "$tmp/err" || fail "the matches were not listed: $(head -n 3 "$tmp/err")"
"$chart" --dir "$tmp/sample" fan nobody -o "$tmp/x.pdf" 2>/dev/null
[ $? = 1 ] || fail "no match did not give status 1"
# The name search is the name finder's: the caption record (the sample's PED
# 42, "SURNAME") is no person, and other letters read as the finder reads them.
"$chart" --dir "$tmp/sample" fan surname -o "$tmp/x.pdf" 2>/dev/null
[ $? = 1 ] || fail "the caption record was taken for a person"
"$chart" --dir "$tmp/sample" fan "Percivał Quillfeather" -o "$tmp/ł.svg" 2>/dev/null || fail "Percivał found no one"
grep -q 'Percival' "$tmp/ł.svg" || fail "Percivał gave another chart"
"$chart" --dir "$tmp/sample" fan 35 -o "$tmp/x.doc" 2>/dev/null
[ $? = 2 ] || fail "a file of another kind did not give status 2"
"$chart" --dir "$tmp/sample" fan 35 -o "$tmp/sample-fan.pdf" 2>/dev/null
[ $? = 2 ] || fail "an existing file without --force did not give status 2"
[ ! -e "$tmp/x.pdf" ] || fail "a failed run left a file"
echo "PASS: qz7-chart draws the four kinds in three formats on the sample and on an imported tree"
