#!/usr/bin/env bash
# A chart printed to a port reaches it when the chart is done, while the user
# stays at the chart selection menu; SIGHUP, SIGTERM and SIGINT there end the
# program with status 128 + the signal, the terminal as it was, and every job
# whole: a port file holds the chart, a print command that ends within a few
# seconds has it, and a slower one is left running with its whole job.
# Arguments: the build directory and the source directory.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/e2e/lib.sh"
e2e_init
E2E_TIMEOUT=20

e2e_sample_install "$build" "$source"

e2e_stty_wrapper

# chart SETTING SIGNAL: one 4-generation chart of PED 35 on LPT1: set to
# SETTING; the signal at the selection menu once the chart is done. Sets $out.
chart() {
  local setting=$1 signal=$2
  out="$E2E_TMP/$signal-$RANDOM"
  mkdir -p "$out"
  e2e_start 80 25 "$install" env "QZ7_LPT1=$setting" "$E2E_TMP/wrap.sh" "$out" "$build/QZ7PEDPR"
  e2e_wait_for "Pedigree Print Module Main Menu: (Current Database: " 9
  e2e_keys 3
  e2e_wait_for "PRINTER LPT1:"
  e2e_keys Enter
  e2e_one_chart
  e2e_keys 35 Enter
  e2e_wait_for "MULTIPLE PEDIGREE CHART SELECTION MENU:" 9
}

# ended SIGNAL SECONDS: the program ended within SECONDS with 128 + the
# signal's number, and the terminal is as it was.
ended() {
  local signal=$1 within=$2 start=$SECONDS
  kill "-$signal" "$(cat "$out/pid")"
  until [ -s "$out/status" ]; do
    [ $((SECONDS - start)) -gt "$within" ] && e2e_fail "$signal: the program did not end within $within s"
    sleep 0.1
  done
  [ "$(cat "$out/status")" = $((128 + $(kill -l "$signal"))) ] || e2e_fail "$signal: exit status $(cat "$out/status")"
  cmp -s "$out/before" "$out/after" || e2e_fail "$signal: the terminal settings were not restored"
  e2e_stop
}

# whole FILE: FILE holds one whole chart job, from the codes to the page eject
# and the plain codes.
whole() {
  [ -f "$1" ] || e2e_fail "no job in $1"
  grep -q "PEDIGREE of" "$1" || e2e_fail "$1 holds no chart"
  [ "$(grep -c $'\f' "$1")" = 1 ] || e2e_fail "$1 does not hold one whole page"
}

for signal in HUP TERM INT; do
  # A port file has the chart while the menu waits, before any signal.
  chart "$install/p1.out" "$signal"
  sleep 0.3
  whole "$install/p1.out"
  ended "$signal" 5
  whole "$install/p1.out"
  rm "$install/p1.out"
done

# A print command that ends within the program's wait gets its job.
chart "|sleep 1; cat > '$install/cmd.out'" TERM
ended TERM 6
whole "$install/cmd.out"

# A slower one is left running and still gets its whole job.
chart "|sleep 7; cat > '$install/slow.out'" HUP
ended HUP 6
[ -e "$install/slow.out" ] && e2e_fail "the slow command had ended already"
deadline=$((SECONDS + 15))
until [ -s "$install/slow.out" ]; do
  [ "$SECONDS" -ge "$deadline" ] && e2e_fail "the slow command left running wrote nothing"
  sleep 0.2
done
sleep 0.5
whole "$install/slow.out"
echo "PASS"
