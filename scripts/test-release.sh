#!/usr/bin/env bash
# Runs the test command, `bash scripts/test.sh`, as root in a fresh root of a
# Debian release (`debootstrap --variant=minbase RELEASE` from the host's own
# mirror), with the project as committed at HEAD cloned into it, as a new
# user on that release would run it. Everything mounted for the root stays
# in a private mount namespace (scripts/in-root.sh). Run as root, with the
# mirror at hand; CI=true is passed through when set.
#
# Usage: scripts/test-release.sh RELEASE      (bookworm, trixie, forky, testing, ...)
# Environment: TUNEPACK_ROOTS   where the roots are kept (default /var/tmp/tunepack-roots);
#                               RELEASE/pristine-RELEASE, the bare release, is made
#                               once and copied for each run: remove it to make it anew
#              TUNEPACK_MIRROR  the Debian mirror, instead of the host's
#              FUZZ_SECONDS     passed through to the test command
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: scripts/test-release.sh RELEASE" >&2; exit 2; }
release=$1
project=$(cd "$(dirname "$0")/.." && pwd)
source "$project/scripts/install-missing.sh"
install_missing debootstrap git
work=${TUNEPACK_ROOTS:-/var/tmp/tunepack-roots}/$release
mkdir -p "$work"
source "$project/scripts/fresh-root.sh"

began=$(date +%s)
root=$work/root
fresh_root "$release" "$root"
git clone --quiet "$project" "$root/root/tunepack"
echo "$release: root ready after $(($(date +%s) - began)) s; running scripts/test.sh (HEAD $(git -C "$project" rev-parse --short HEAD))"

environment=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8)
[ -z "${CI:-}" ] || environment+=("CI=$CI")
[ -z "${FUZZ_SECONDS:-}" ] || environment+=("FUZZ_SECONDS=$FUZZ_SECONDS")
status=0
run_in_root "$root" env -i "${environment[@]}" bash -c 'cd /root/tunepack && bash scripts/test.sh' || status=$?
took=$(($(date +%s) - began))
if [ "$status" = 0 ]; then
  echo "$release: PASS in $took s"
else
  echo "$release: FAIL (exit status $status) after $took s"
fi
exit "$status"
