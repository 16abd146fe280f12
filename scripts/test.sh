#!/usr/bin/env bash
# Installs, builds and runs every test under Wine on a private Xvfb display,
# as many at a time as the machine has cores (CTEST_PARALLEL_LEVEL chooses
# another number). Extra arguments go to ctest (for example -R common).
set -euo pipefail
REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$REPO/build}
export REPO BUILD_DIR
"$REPO/scripts/build.sh"
. "$REPO/scripts/wine-env.sh"
cleanup() { wb_wine_stop; wb_xvfb_stop; }
trap cleanup EXIT
wb_xvfb_start
wb_prefix_init
wb_wine_start
cd "$BUILD_DIR"
ctest --output-on-failure --timeout 600 -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" "$@"
