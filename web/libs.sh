#!/usr/bin/env bash
# Builds the game's libraries for the browser from Debian's source packages into one static prefix.
# Usage: web/libs.sh PREFIX WORKDIR JOBS. scripts/web calls it only when the prefix is missing or its
# stamp (a hash of this file, the emscripten version and the source versions) has changed.
set -euo pipefail
prefix="$1"
work="$2"
jobs="$3"

# Debian source packages; the folder each unpacks to is found by globbing its name.
SOURCES=(libsdl2 libsdl2-image libsdl2-mixer freetype harfbuzz libsdl2-ttf box2d nlohmann-json3)

mkdir -p "$work/src" "$work/build" "$prefix"
cd "$work/src"
for pkg in "${SOURCES[@]}"; do
  if ! ls -d "$pkg"-[0-9]*/ >/dev/null 2>&1; then
    echo "web: fetching the Debian source of $pkg"
    # apt downloads as root without its sandbox user here; that warning is harmless.
    apt-get source -qq "$pkg" 2>&1 | grep -v "unsandboxed\|^dpkg-source: info" || true
    ls -d "$pkg"-[0-9]*/ >/dev/null 2>&1 || { echo "web: apt-get source $pkg failed" >&2; exit 1; }
  fi
done

srcdir() { ls -d "$work/src/$1"-[0-9]*/ | head -n1; }

# Library searches look in the prefix as well as the emscripten sysroot.
COMMON=(
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH
  -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=BOTH
  -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=BOTH
  -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_POLICY_DEFAULT_CMP0077=NEW
)

build() {
  local name="$1" src="$2"
  shift 2
  echo "web: building $name"
  local dir="$work/build/$name"
  rm -rf "$dir"
  emcmake cmake -S "$src" -B "$dir" "${COMMON[@]}" "$@" >"$dir.configure.log" 2>&1 ||
    { tail -n 40 "$dir.configure.log" >&2; exit 1; }
  cmake --build "$dir" -j "$jobs" >"$dir.build.log" 2>&1 || { tail -n 40 "$dir.build.log" >&2; exit 1; }
  cmake --install "$dir" >"$dir.install.log" 2>&1 || { tail -n 40 "$dir.install.log" >&2; exit 1; }
}

build SDL2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON

# Images load through stb_image (PNG and JPEG) with no libpng; saving PNG goes through miniz.
build SDL2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF

# Music is OGG through stb_vorbis, effects are WAV.
build SDL2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF

build freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

# Text is shaped by HarfBuzz, as Debian's desktop SDL2_ttf does: kerning and line widths, and so the
# pixels of every label, come out the same in both builds.
build harfbuzz "$(srcdir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF \
  -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_TESTS=OFF

build SDL2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=ON

build box2d "$(srcdir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

build nlohmann_json "$(srcdir nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
