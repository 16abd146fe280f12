# Sourced by the other scripts: Wine and Xvfb for running the Windows binaries.
# Expects REPO and BUILD_DIR to be set.

# setup.sh assembles .deps/wine, the installed Wine with winex11.so repaired,
# when the installed build draws no OpenGL child window (see there). Use it
# while its copies of the loader and ntdll.so still match the installed ones.
WB_WINE_VIEW="$REPO/.deps/wine"
if [ -f "$WB_WINE_VIEW/.ready" ] &&
   cmp -s "$WB_WINE_VIEW/lib/wine/wine64" /usr/lib/wine/wine64 &&
   cmp -s "$WB_WINE_VIEW/lib/x86_64-linux-gnu/wine/x86_64-unix/ntdll.so" \
     /usr/lib/x86_64-linux-gnu/wine/x86_64-unix/ntdll.so; then
  export WINE="$WB_WINE_VIEW/lib/wine/wine64"
else
  export WINE=/usr/lib/wine/wine64
fi
export WINESERVER=/usr/lib/wine/wineserver
export WINEPREFIX="$BUILD_DIR/wineprefix"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
# Mesa's software renderer allocates and frees large buffers every frame;
# with glibc's default thresholds each of them is a fresh mmap whose pages
# fault in again (a KV31507 jog frame took 250 ms instead of 46 ms). Keep
# them in the heap. A setting of the Linux side only: the binaries are
# unchanged.
export GLIBC_TUNABLES=${GLIBC_TUNABLES:-glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=2147483647}
WB_XVFB_PID=

# One prefix per build tree, made once.
wb_prefix_init() {
  if [ -f "$WINEPREFIX/.workbench-ready" ]; then return 0; fi
  echo "wine: creating prefix $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  "$WINE" wineboot -u >/dev/null 2>&1
  # Xvfb runs no window manager; a managed window would block for 2 s on hide.
  "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  "$WINESERVER" -w
  touch "$WINEPREFIX/.workbench-ready"
}

# Start an Xvfb of our own on the first free display number.
wb_xvfb_start() {
  local n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  WB_XVFB_PID=$!
  export DISPLAY=":$n"
  local i
  for i in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && return 0
    sleep 0.05
  done
  echo "wine: Xvfb did not start on $DISPLAY" >&2
  return 1
}

wb_xvfb_stop() {
  if [ -n "$WB_XVFB_PID" ]; then kill "$WB_XVFB_PID" 2>/dev/null || true; wait "$WB_XVFB_PID" 2>/dev/null || true; fi
  WB_XVFB_PID=
}

# A persistent wineserver with its helper processes started once, their
# output sent away: otherwise every test process leaves services.exe and the
# desktop process holding ctest's output pipe for seconds.
wb_wine_start() {
  "$WINESERVER" -k >/dev/null 2>&1 || true
  "$WINESERVER" -w
  "$WINESERVER" -p
  "$WINE" explorer.exe /desktop >/dev/null 2>&1 </dev/null &
  "$WINE" cmd.exe /c exit >/dev/null 2>&1 </dev/null || true
}

wb_wine_stop() {
  "$WINESERVER" -k >/dev/null 2>&1 || true
}
