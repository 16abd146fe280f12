#!/usr/bin/env bash
# Installs, builds and starts the workbench: on the user's X display when
# there is one, otherwise on a private Xvfb display.
set -euo pipefail
REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$REPO/build}
export REPO BUILD_DIR
"$REPO/scripts/build.sh"
. "$REPO/scripts/wine-env.sh"
trap 'wb_xvfb_stop' EXIT
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  wb_xvfb_start
  echo "run: no X display; the workbench runs on Xvfb $DISPLAY (look at it with: DISPLAY=$DISPLAY import -window root shot.png)"
fi
wb_prefix_init
PROGRAM=${PROGRAM:-QuorixRobot.exe}
cd "$BUILD_DIR/bin"
if [ ! -f "$PROGRAM" ]; then
  echo "run: $PROGRAM is not part of this build yet"
  exit 1
fi
"$WINE" "$PROGRAM"
