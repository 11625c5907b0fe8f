#!/usr/bin/env bash
# Runs the commands of README.md that are marked runnable, so that each of
# them keeps working as written.
#
# The marker is a line of its own in README.md:
#
#   <!-- runnable -->
#
# It marks the code block that follows it (blank lines may stand between):
# an indented block (four blanks) or a fenced one (```). Mark only blocks that
# need no terminal and hold no placeholder, and that write nothing inside the
# source tree's own folders (they are linked, not copied).
#
# The marked blocks run in README order, each in a bash of its own (set -e, so
# the first command that fails ends the test, named with its block) that
# starts at the root of a source tree (the sources, linked, with the CTest
# build folder as build/): a block that runs elsewhere says so with its own
# cd. HOME is one new temporary folder for all of them, so a block may use
# what an earlier one made there; the printer settings are unset.
# Arguments: the build directory and the source directory.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/qz7-readme.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/tree" "$work/home"
for entry in "$source"/* "$source"/.[!.]*; do
  name=$(basename "$entry")
  case "$name" in
    build | build-* | demo | demo.old | .git | '.[!.]*') continue ;;
  esac
  ln -s "$entry" "$work/tree/$name"
done
ln -s "$build" "$work/tree/build"

# The blocks as one script, each in a subshell of its own that first says
# where it stands.
awk '
  function finish() { print ")"; block = ""; marked = 0 }
  /^<!-- runnable -->[[:space:]]*$/ { marked = NR; next }
  block == "fence" { if ($0 ~ /^```/) finish(); else print; next }
  block == "indent" {
    if ($0 ~ /^    /) { print substr($0, 5); next }
    if ($0 ~ /^[[:space:]]*$/) { print ""; next }
    finish()
  }
  marked && $0 ~ /^[[:space:]]*$/ { next }
  marked && $0 ~ /^```/ { block = "fence"; print "readme_line=" NR; print "("; next }
  marked && $0 ~ /^    / { block = "indent"; print "readme_line=" NR; print "("; print substr($0, 5); next }
  marked { marked = 0 }  # no block after the marker: the count below tells
  END { if (block != "") print ")" }
' "$source/README.md" > "$work/blocks.sh"

blocks=$(grep -c '^readme_line=' "$work/blocks.sh")
markers=$(grep -c '^<!-- runnable -->[[:space:]]*$' "$source/README.md")
if [ "$blocks" -eq 0 ]; then
  echo "FAIL: README.md has no block marked <!-- runnable -->"
  exit 1
fi
if [ "$blocks" -ne "$markers" ]; then
  echo "FAIL: README.md has $markers runnable markers but $blocks blocks after them"
  exit 1
fi

cd "$work/tree" || exit 1
env -u QZ7_LPT1 -u QZ7_LPT2 -u QZ7_PAPER HOME="$work/home" bash -c '
  set -e
  trap '\''echo "FAIL: the README block at line $readme_line: $BASH_COMMAND (status $?)" >&2'\'' ERR
  . "$1"
' readme "$work/blocks.sh" > "$work/output" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
  cat "$work/output"
  echo "FAIL: a runnable block of README.md failed (status $status)"
  exit 1
fi
echo "PASS: $blocks runnable blocks of README.md"
