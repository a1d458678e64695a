#!/usr/bin/env bash
# Set-up, build, the layer check, and every test; ends with ctest's summary
# line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
"$root/scripts/check-layers.sh"
cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)"
