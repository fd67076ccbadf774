#!/usr/bin/env bash
# Installs what is missing with apt-get, then configures and builds.
#
# Usage: scripts/setup.sh program            what building and running the
#                                            program need; builds the program
#        scripts/setup.sh all [build-dir] [cmake arguments...]
#                                            also what every test, the
#                                            benchmark and the fuzzers need;
#                                            builds everything
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/install-missing.sh"
mode=${1:-}
shift || true

# Building and running the program: the compiler and CMake, Qt 6 Widgets
# with its X11 platform and its Japanese catalogue, the X11 client library
# the window talks to its window manager with, and the Japanese fonts.
program=(cmake g++ make pkg-config qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev libxcb1-dev
         fonts-ipafont-gothic)
# The tests, the benchmark and the fuzzers: real X and Wayland windows with
# two window managers and a compositor, the tools that drive them from
# outside, the accessibility bus and its Python client, a real screen reader
# with its speech server and voice, Qt's private headers (a test switches
# accessibility on as a screen reader's bridge does), Google Benchmark, clang
# with libFuzzer, and Debian's checkers of the package.
tests=(xvfb xdotool x11-utils wmctrl imagemagick dbus openbox xfwm4 weston qt6-wayland
       at-spi2-core python3-pyatspi orca speech-dispatcher espeak-ng speech-dispatcher-espeak-ng
       qt6-base-private-dev libbenchmark-dev clang libclang-rt-dev
       lintian appstream desktop-file-utils)

case $mode in
  program) packages=("${program[@]}") build=$root/build targets=(--target Tunepack) tests_on=OFF ;;
  all) packages=("${program[@]}" "${tests[@]}") build=${1:-"$root/build"} targets=() tests_on=ON; shift || true ;;
  *) echo "usage: scripts/setup.sh program | all [build-dir] [cmake arguments...]" >&2; exit 2 ;;
esac

install_missing "${packages[@]}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUNEPACK_TESTS=$tests_on "$@"
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
