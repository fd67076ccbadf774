#!/usr/bin/env bash
# Sets everything up and runs every test: the suite through CTest, the
# fuzzers for a bounded time (FUZZ_SECONDS each, 60 by default), and the same
# suite built with AddressSanitizer, UndefinedBehaviorSanitizer and leak
# checking.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

# Everything is installed now: a test that finds a tool missing fails
# instead of skipping (tests/missing.sh).
export TUNEPACK_NO_SKIP=1

# Warnings fail the build here, where we develop, and nowhere else.
"$root/scripts/setup.sh" all "$root/build" -DTUNEPACK_WERROR=ON
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

bash "$root/fuzz/run.sh" "$root/build-fuzz"

# The tests that run the program's own code under the sanitizers: offscreen
# and in a real window; the window-manager, input-method and screen-reader
# sessions add nothing there.
"$root/scripts/setup.sh" all "$root/build-sanitize" -DTUNEPACK_WERROR=ON -DCMAKE_BUILD_TYPE=Debug -DTUNEPACK_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$root/tests/support/lsan.supp:print_suppressions=0 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs" -L 'offscreen|realwindow'
