#!/usr/bin/env bash
# Runs one program of the build under Wine, on a private Xvfb display unless
# DISPLAY is set, from the folder it lies in: the program folder (bin), the
# test folder (tests) or the bench folder (benchmarks). For development:
#   BUILD_DIR=build-x scripts/wine.sh kinsolver_tests.exe --gtest_filter='Kin*'
# Set WINEDEBUG=-all,err+module to see which DLL a program fails to load.
set -euo pipefail
REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$REPO/build}
export REPO BUILD_DIR
. "$REPO/scripts/wine-env.sh"
trap 'wb_xvfb_stop' EXIT
[ -n "${DISPLAY:-}" ] || wb_xvfb_start
wb_prefix_init
for folder in bin tests benchmarks; do
  if [ -e "$BUILD_DIR/$folder/$1" ]; then
    cd "$BUILD_DIR/$folder"
    "$WINE" "$@"
    exit 0
  fi
done
echo "wine: $1 is in none of $BUILD_DIR/bin, tests, benchmarks" >&2
exit 1
