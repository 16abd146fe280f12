#!/usr/bin/env bash
# Runs one program of the build under Wine, on a private Xvfb display unless
# DISPLAY is set, from the program folder. For development:
#   BUILD_DIR=build-x scripts/wine.sh kinematics_tests.exe --gtest_filter='Kin*'
# Set WINEDEBUG=-all,err+module to see which DLL a program fails to load.
set -euo pipefail
REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$REPO/build}
export REPO BUILD_DIR
. "$REPO/scripts/wine-env.sh"
trap 'wb_xvfb_stop' EXIT
[ -n "${DISPLAY:-}" ] || wb_xvfb_start
wb_prefix_init
cd "$BUILD_DIR/bin"
"$WINE" "$@"
