# What every test here that drives the built program from outside shares:
# a temporary folder, the processes to stop at the end, failing, waiting.
# Sourced; the caller sets `set -euo pipefail`.

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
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
