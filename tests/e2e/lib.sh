# Helpers for end-to-end tests: the real programs in a private tmux server.
# Source this file, then call e2e_init. Every test gets its own server, which
# is killed on exit however the test ends.

E2E_SESSION=e2e
export LC_ALL=C.UTF-8  # character counts and the programs' glyphs in UTF-8
E2E_TIMEOUT=${E2E_TIMEOUT:-10}

# Skips the test when tmux is missing; otherwise makes the private server name
# and a temporary directory ($E2E_TMP), both removed on exit.
e2e_init() {
  if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed"
    exit 77
  fi
  E2E_SOCKET="qz7-e2e-$$-${RANDOM}"
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/qz7-e2e.XXXXXX")
  trap e2e_cleanup EXIT
}

# Builds the sample installation in $E2E_TMP/install and sets $install to it.
# Arguments: the build directory and the source directory.
e2e_sample_install() {
  install="$E2E_TMP/install"
  "$1/qz7-sample" "$2/sample" "$install" >/dev/null || e2e_fail "the sample installation could not be built"
}

# Writes $E2E_TMP/wrap.sh, which runs in a pane as `wrap.sh OUT PROGRAM...`:
# the terminal's settings before and after the program (OUT/before, OUT/after),
# its process id (OUT/pid: the program keeps the shell's) and its exit status
# (OUT/status).
e2e_stty_wrapper() {
  cat >"$E2E_TMP/wrap.sh" <<'WRAP'
#!/usr/bin/env bash
out=$1
shift
stty -a >"$out/before"
bash -c 'echo $$ >"$0/pid"; exec "$@"' "$out" "$@"
status=$?
stty -a >"$out/after"
echo "$status" >"$out/status"
WRAP
  chmod +x "$E2E_TMP/wrap.sh"
}

e2e_cleanup() {
  local socket
  socket=$(tmux -L "$E2E_SOCKET" display-message -p '#{socket_path}' 2>/dev/null)
  tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1
  [ -n "$socket" ] && rm -f "$socket"
  [ -n "$E2E_TMP" ] && rm -rf "$E2E_TMP"
}

e2e_tmux() {
  tmux -L "$E2E_SOCKET" -f /dev/null "$@"
}

# e2e_print_file FILE CODES LINES: the print file is there, begins with the
# printer codes (bytes), ends with the page eject and holds LINES lines.
e2e_print_file() {
  local file=$1 codes=$2 count=$3
  [ -f "$file" ] || e2e_fail "no print file $file"
  [ "$(head -c ${#codes} "$file")" = "$codes" ] || e2e_fail "the file does not start with the printer codes"
  [ "$(tail -c 1 "$file" | od -An -tx1 | tr -d ' ')" = 0c ] || e2e_fail "the file does not end with the page eject"
  local lines
  lines=$(grep -c $'\r$' "$file")
  [ "$lines" = "$count" ] || e2e_fail "$lines lines in the print file, not $count"
}

# e2e_one_chart: from Pedigree Print's chart selection menu to the prompt for
# No. 1 of one chart, with the spouse and one copy.
e2e_one_chart() {
  e2e_wait_for "MULTIPLE PEDIGREE CHART SELECTION MENU:" 9
  e2e_keys 1
  e2e_wait_for "Do you want SPOUSE OF NUMBER 1 printed? (<Enter>=Yes, N=No)" 24
  e2e_keys Enter
  e2e_wait_for "Number of COPIES? (Press <Enter> for 1, else enter 2-32)" 24
  e2e_keys Enter
  e2e_wait_for "Enter the NUMBER of the record you wish to print as No. 1"
}

# e2e_stop: ends the server and waits until it is gone, so that the next
# e2e_start makes a new one (a server still shutting down refuses it).
e2e_stop() {
  e2e_tmux kill-server >/dev/null 2>&1
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while e2e_tmux list-sessions >/dev/null 2>&1; do
    [ "$SECONDS" -ge "$deadline" ] && e2e_fail "the tmux server did not end"
    sleep 0.1
  done
}

# e2e_start COLUMNS ROWS DIRECTORY COMMAND...
# Starts the command in a detached window of that size, without a status line,
# with a UTF-8 locale and an xterm terminal description. The pane stays after
# the command ends, so its last screen can still be read.
e2e_start() {
  local cols=$1 rows=$2 dir=$3
  shift 3
  local command
  command=$(printf '%q ' "$@")
  e2e_tmux start-server \; \
    set-option -g status off \; \
    set-option -g remain-on-exit on \; \
    set-option -g default-size "${cols}x${rows}" \; \
    new-session -d -s "$E2E_SESSION" -x "$cols" -y "$rows" -c "$dir" \
    "env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color $command" ||
    e2e_fail "cannot start tmux"
}

# e2e_keys KEY...: tmux key names (Escape, Enter, F2, S-F2, C-NPage) or text.
e2e_keys() {
  e2e_tmux send-keys -t "$E2E_SESSION" "$@"
}

# The pane as text, each row padded with blanks to the pane's width (a terminal
# keeps no trailing blanks, but the texts looked for may end in one).
e2e_screen() {
  local width line pad
  width=$(e2e_tmux display-message -p -t "$E2E_SESSION" '#{pane_width}') || return 1
  e2e_tmux capture-pane -p -N -t "$E2E_SESSION" | while IFS= read -r line; do
    pad=$((width - ${#line}))
    [ "$pad" -lt 0 ] && pad=0
    printf '%s%*s\n' "$line" "$pad" ''
  done
}

# e2e_row N: row N (from 1) of the pane.
e2e_row() {
  e2e_screen | sed -n "${1}p"
}

e2e_fail() {
  echo "FAIL: $*"
  echo "---- the screen was:"
  e2e_screen 2>/dev/null | sed 's/$/|/'
  echo "----"
  exit 1
}

# e2e_wait_for TEXT [ROW]: waits until TEXT shows (on row ROW, when given);
# fails with the screen after $E2E_TIMEOUT seconds.
e2e_wait_for() {
  local text=$1 row=${2:-}
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while :; do
    if [ -n "$row" ]; then
      e2e_row "$row" | grep -qF -- "$text" && return 0
    else
      e2e_screen | grep -qF -- "$text" && return 0
    fi
    [ "$SECONDS" -ge "$deadline" ] && e2e_fail "\"$text\" did not appear${row:+ on row $row}"
    sleep 0.1
  done
}

# e2e_wait_gone TEXT: waits until TEXT is no longer on the screen.
e2e_wait_gone() {
  local text=$1
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while e2e_screen | grep -qF -- "$text"; do
    [ "$SECONDS" -ge "$deadline" ] && e2e_fail "\"$text\" did not go away"
    sleep 0.1
  done
}

# e2e_expect_absent TEXT: fails when TEXT is on the screen now.
e2e_expect_absent() {
  if e2e_screen | grep -qF -- "$1"; then e2e_fail "\"$1\" should not be on the screen"; fi
}

# The command now running in the pane, and whether the pane's process ended.
e2e_pane_command() {
  e2e_tmux display-message -p -t "$E2E_SESSION" '#{pane_current_command}'
}
e2e_pane_dead() {
  [ "$(e2e_tmux display-message -p -t "$E2E_SESSION" '#{pane_dead}')" = 1 ]
}
