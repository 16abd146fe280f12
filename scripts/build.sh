#!/usr/bin/env bash
# Installs what is missing, then configures and builds the workbench into
# $BUILD_DIR (default build/); the program folder is $BUILD_DIR/bin.
set -euo pipefail
REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$REPO/build}
"$REPO/scripts/setup.sh"
# ccache, where installed, lets several checkouts of the tree share objects.
LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$REPO}
  LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S "$REPO" -B "$BUILD_DIR" -G Ninja "${LAUNCHER[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$REPO/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Release} \
    -DWB_DEPS_DIR="$REPO/.deps"
fi
cmake --build "$BUILD_DIR" -j "$(nproc)"
