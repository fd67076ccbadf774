# How a test that drives the program from outside says that something it
# needs is not installed. Sourced.
#
# Run by hand, such a test is skipped (exit status 77, CTest's
# SKIP_RETURN_CODE). Run by the test command, which sets TUNEPACK_NO_SKIP
# after installing everything, it fails instead: there an install step that
# went wrong must not let the suite end green with the test never run.
skipped=77
missing() {
  if [ -n "${TUNEPACK_NO_SKIP:-}" ]; then
    echo "FAIL: not installed: $*" >&2
    exit 1
  fi
  echo "SKIP: not installed: $*"
  exit "$skipped"
}
