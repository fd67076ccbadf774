# What every test here that drives the built program from outside shares:
# a temporary folder, the processes to stop at the end, failing, waiting.
# Sourced; the caller sets `set -euo pipefail`.

work=$(mktemp -d)
pids=()
# Stopped in the reverse order of their start, the program before its server,
# and waited for: an X server still going down when the next test's starts
# takes the new one's socket with it.
cleanup() {
  local i pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill "$pid" 2>/dev/null || continue
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the command until it succeeds, for at most $1 seconds.
wait_for() {
  local tries=$(( $1 * 20 ))
  shift
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.05
  done
}
