#!/usr/bin/env bash
# Sets up what the program needs, builds it and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" program
exec "$root/build/bin/Tunepack"
