#!/usr/bin/env bash
# Installs what the workbench needs to build and run on Debian 12 (as root) and
# fetches the pinned SQLite and Lua sources into .deps/. Safe to run again: it
# only installs or fetches what is missing.
set -euo pipefail
REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DEPS="$REPO/.deps"

# Debian versions we build against, and the checksums of their upstream
# tarballs. A later Debian revision of the same upstream release is accepted
# (security updates replace the old revision on the mirrors), but the upstream
# tarball must match byte for byte.
SQLITE_VERSION=3.40.1-2+deb12u2
SQLITE_ORIG=sqlite3_3.40.1.orig.tar.xz
SQLITE_ORIG_SHA256=aaa776260ab4dc976db34aa7891819484c8676b5b2783123ebc6301e2ca5d655
LUA_VERSION=5.4.4-3+deb12u1
LUA_ORIG=lua5.4_5.4.4.orig.tar.gz
LUA_ORIG_SHA256=164c7849653b80ae67bec4b7473b884bf5cc8d2dca05653475ec2ed27b9ebf61

PACKAGES=(
  cmake ninja-build make gcc tcl dpkg-dev xz-utils ca-certificates
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine64 xvfb xauth x11-utils libgl1-mesa-dri libglx-mesa0 libgl1
  libglu1-mesa  # Wine's wglUseFontOutlines tessellates glyphs with the host GLU
  # X libraries Wine loads at run time (it only recommends them)
  libxcomposite1 libxcursor1 libxfixes3 libxi6 libxinerama1 libxrandr2 libxrender1 libxxf86vm1
  googletest imagemagick python3
)

log() { echo "setup: $*"; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# apt-get source needs deb-src entries. We copy the machine's own entries with
# their type changed, so that no repository host is written down here.
ensure_deb_src() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  log "adding deb-src entries copied from the machine's apt sources"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    grep -q '^Types:.*\bdeb\b' "$f" || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" | as_root tee "/etc/apt/sources.list.d/workbench-src-$(basename "$f")" >/dev/null
  done
  if [ -f /etc/apt/sources.list ] && grep -qE '^deb ' /etc/apt/sources.list; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | as_root tee /etc/apt/sources.list.d/workbench-src.list >/dev/null
  fi
  as_root apt-get update -q
}

check_sha256() { # file expected
  local got
  got=$(sha256sum "$1" | cut -d' ' -f1)
  if [ "$got" != "$2" ]; then
    echo "setup: checksum mismatch for $1: $got, expected $2" >&2
    return 1
  fi
}

# fetch_source package pinned-version orig-tarball sha256 -> unpacked tree in $DEPS/dl/<package>-src
fetch_source() {
  local pkg=$1 ver=$2 orig=$3 sum=$4
  local dl="$DEPS/dl"
  mkdir -p "$dl"
  (
    cd "$dl"
    if [ ! -f "$orig" ]; then
      rm -f "${pkg}"_*.dsc "${pkg}"_*.debian.tar.* 
      apt-get source --download-only -q "$pkg=$ver" 2>/dev/null ||
        { log "$pkg $ver is no longer offered; taking the current revision of the same release"; apt-get source --download-only -q "$pkg"; }
    fi
    check_sha256 "$orig" "$sum"
    local dsc
    dsc=$(ls -1 "${pkg}"_*.dsc | head -n 1)
    grep -q "$sum" "$dsc" || { echo "setup: $dsc does not describe the pinned $orig" >&2; exit 1; }
    rm -rf "${pkg}-src"
    dpkg-source --no-check -x "$dsc" "${pkg}-src" >/dev/null
  )
}

fetch_sqlite() {
  [ -f "$DEPS/sqlite3/sqlite3.c" ] && [ -f "$DEPS/sqlite3/sqlite3.h" ] && return 0
  log "fetching and preparing SQLite $SQLITE_VERSION"
  fetch_source sqlite3 "$SQLITE_VERSION" "$SQLITE_ORIG" "$SQLITE_ORIG_SHA256"
  local src="$DEPS/dl/sqlite3-src"
  # The Debian package holds the full source tree; the amalgamation is
  # generated with the host compiler and tclsh, then cross-compiled by CMake.
  mkdir -p "$src/bld"
  (cd "$src/bld" && ../configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
  mkdir -p "$DEPS/sqlite3"
  cp "$src/bld/sqlite3.c" "$src/bld/sqlite3.h" "$src/bld/sqlite3ext.h" "$DEPS/sqlite3/"
  rm -rf "$src"
}

fetch_lua() {
  [ -f "$DEPS/lua/src/lua.h" ] && return 0
  log "fetching Lua $LUA_VERSION"
  fetch_source lua5.4 "$LUA_VERSION" "$LUA_ORIG" "$LUA_ORIG_SHA256"
  rm -rf "$DEPS/lua"
  mkdir -p "$DEPS/lua"
  cp -r "$DEPS/dl/lua5.4-src/src" "$DEPS/lua/src"
  rm -rf "$DEPS/dl/lua5.4-src"
}

# Debian's Wine 8.0~repack-4 gives the DC of every child window the X drawable
# 0: its build of X11DRV_GetDC (reworked by the package's
# uninitialized-variables patch) keeps the empty result of the search for an
# ancestor with an X window of its own instead of falling back to the
# top-level's X window. GDI painting of child windows goes to the top-level's
# window surface and does not notice, but an OpenGL child window is rendered
# into an off-screen X window that SwapBuffers copies into that drawable: the
# XCopyArea fails with BadDrawable and the 3D view shows nothing. The
# installed Wine stays untouched; we assemble $DEPS/wine, the same Wine
# through symbolic links with winex11.so repaired, and wine-env.sh runs it.
# Wine takes its DLL folders from where the loader and ntdll.so really lie,
# so those two are copies. Only that exact build of winex11.so is patched.
WINE_DLLS=/usr/lib/x86_64-linux-gnu/wine
WINEX11_BROKEN_SHA256=c5e787f9337ab2768486aab5fdb4ee320756140ab53a0e16353181c881f0660b
WINEX11_FIXED_SHA256=2f5171c76d432831fa6a4ce514340d9096f2d2a026b0a7c306843e49f0187d4b
# Where the search loop ends, "mov 0x38(%rsp),%rax; cmp %r14,%rax; jne
# <ancestor found>" becomes "mov %r14,0x38(%rsp); jmp <send drawable>": the
# DC gets the top-level's X window (kept in %r14) with the top-level's offsets.
WINEX11_FIX_OFFSET=$((0x42d58))
WINEX11_FIX_BYTES='\x4c\x89\x74\x24\x38\xeb\xbd\x90\x90\x90\x90\x90\x90\x90'

prepare_wine_view() {
  local view="$DEPS/wine" so="$WINE_DLLS/x86_64-unix/winex11.so"
  if [ ! -f "$so" ] || [ "$(sha256sum "$so" | cut -d' ' -f1)" != "$WINEX11_BROKEN_SHA256" ]; then
    if [ -e "$view" ]; then log "installed Wine changed; removing $view"; rm -rf "$view"; fi
    return 0
  fi
  if [ -f "$view/.ready" ] && cmp -s "$view/lib/wine/wine64" /usr/lib/wine/wine64 &&
     cmp -s "$view/lib/x86_64-linux-gnu/wine/x86_64-unix/ntdll.so" "$WINE_DLLS/x86_64-unix/ntdll.so"; then
    return 0
  fi
  log "assembling $view: the installed Wine with winex11.so repaired for OpenGL child windows"
  local tmp="$view.tmp.$$" f
  rm -rf "$tmp"
  local unix="$tmp/lib/x86_64-linux-gnu/wine/x86_64-unix"
  mkdir -p "$tmp/lib/wine" "$unix" "$tmp/share"
  cp /usr/lib/wine/wine64 "$tmp/lib/wine/"
  for f in /usr/lib/wine/*; do [ -e "$tmp/lib/wine/${f##*/}" ] || ln -s "$f" "$tmp/lib/wine/"; done
  for f in "$WINE_DLLS"/*; do [ "${f##*/}" = x86_64-unix ] || ln -s "$f" "$tmp/lib/x86_64-linux-gnu/wine/"; done
  for f in "$WINE_DLLS"/x86_64-unix/*; do ln -s "$f" "$unix/"; done
  ln -s /usr/share/wine "$tmp/share/wine"
  rm "$unix/ntdll.so" "$unix/winex11.so"
  cp "$WINE_DLLS/x86_64-unix/ntdll.so" "$so" "$unix/"
  printf "$WINEX11_FIX_BYTES" | dd of="$unix/winex11.so" bs=1 seek="$WINEX11_FIX_OFFSET" conv=notrunc status=none
  if ! check_sha256 "$unix/winex11.so" "$WINEX11_FIXED_SHA256"; then
    log "winex11.so could not be repaired; OpenGL child windows will stay empty on screen"
    rm -rf "$tmp"
    return 0
  fi
  touch "$tmp/.ready"
  rm -rf "$view"
  mv -T "$tmp" "$view" 2>/dev/null || rm -rf "$tmp"  # another setup run was quicker
}

install_packages
ensure_deb_src
fetch_sqlite
fetch_lua
prepare_wine_view
log "ready"
