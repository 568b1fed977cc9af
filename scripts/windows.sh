#!/usr/bin/env bash
# Builds Q3V for 64-bit Windows on Debian 12 and packs it as a ZIP:
#   scripts/windows.sh [--check] [--if-built] [BUILD_DIR]   (default build-windows)
# Installs the MinGW-w64 toolchain and Wine, fetches Debian's own sources of
# Qt (the host's version), libpng and zlib through a source list of its own
# (the system's lists are not touched), builds them for Windows once into a
# cache outside the work tree (${XDG_CACHE_HOME:-~/.cache}/q3v-windows, one
# folder per versions and options, so that a change builds anew), then builds
# Q3V, q3vtool and the core tests against them and makes the ZIP with CPack.
# --check then runs them under Wine (scripts/windows-check.sh); --if-built
# does nothing but say so when Qt for Windows is not built yet.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
check=false
if_built=false
while [[ ${1:-} == --* ]]; do
  case $1 in
    --check) check=true ;;
    --if-built) if_built=true ;;
    *) echo "unknown option $1" >&2 && exit 2 ;;
  esac
  shift
done
build=${1:-build-windows}
case $build in /*) ;; *) build=$repo/$build ;; esac
start=$(date +%s)
took() { echo "windows.sh: $1 ($(($(date +%s) - step_start)) s, $(($(date +%s) - start)) s in all)"; }
# A step's output goes to its log; when it fails, the log's end is shown.
logged() {
  local log=$1
  shift
  "$@" > "$log" 2>&1 || { echo "failed: $* (log: $log)" >&2; tail -n 40 "$log" >&2; exit 1; }
}

triple=x86_64-w64-mingw32
toolchain=$repo/cmake/windows-mingw64.cmake
# Only what the programs and their tests use: Core, Gui, Widgets, Test, the
# Windows platform plugin (and the offscreen one, which needs FreeType), PNG.
qt_options=(
  -DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  # Without this the dynamic OpenGL loader stays on and the platform plugin fails.
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF
  # qwindows.dll does not link with it; the source has no wintab for tablets.
  -DFEATURE_directwrite3=OFF -DFEATURE_tabletevent=OFF
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_dbus=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_jpeg=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF -DFEATURE_freetype=ON -DFEATURE_fontconfig=OFF
)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/q3v-windows
qt_version() { dpkg-query -W -f='${Version}' qt6-base-dev-tools 2> /dev/null; }
# One cache folder for each Qt version, set of options and toolchain.
cache_key() { echo "qt-$(qt_version)-$(printf '%s\n' "${qt_options[@]}" | cat - "$toolchain" | sha256sum | cut -c1-10)"; }
if $if_built && [ ! -e "$cache/$(cache_key)/complete" ]; then
  echo "windows: skipped, Qt for Windows is not built in $cache (scripts/windows.sh builds it once)"
  exit 0
fi

step_start=$(date +%s)
packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  wine wine64 cmake ninja-build qt6-base-dev-tools qt6-translations-l10n dpkg-dev xz-utils bzip2 ca-certificates
  xvfb xauth xdotool x11-utils imagemagick openbox
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
took "toolchain and Wine installed"

qt_version=$(qt_version)
key=$(cache_key)
here=$cache/$key
qt=$here/qt
deps=$here/deps
mkdir -p "$cache"

if [ ! -e "$here/complete" ]; then
  # Another key's build is of no more use.
  find "$cache" -mindepth 1 -maxdepth 1 ! -name "$key" -exec rm -rf {} +
  rm -rf "$here"
  mkdir -p "$here/apt/lists/partial" "$here/apt/cache/archives/partial" "$here/apt/parts" "$here/src"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] ${MIRROR:-http://deb.debian.org/debian} bookworm main" > "$here/apt/parts/q3v-windows.list"
  apt_own=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$here/apt/parts"
    -o "Dir::State::Lists=$here/apt/lists" -o "Dir::Cache=$here/apt/cache" -o APT::Sandbox::User=root)
  step_start=$(date +%s)
  logged "$here/apt.log" apt-get "${apt_own[@]}" update
  (cd "$here/src" && logged "$here/apt-source.log" apt-get "${apt_own[@]}" source --download-only \
    "qt6-base=$qt_version" libpng1.6 zlib)
  for dsc in "$here"/src/*.dsc; do
    name=$(basename "$dsc" | cut -d_ -f1)
    logged "$here/extract-$name.log" dpkg-source -x "$dsc" "$here/src/$name"
  done
  took "sources fetched ($(du -sh "$here/src" | cut -f1))"

  # zlib's own CMake setup needs the win32/ folder that Debian's source lacks:
  # its few C files make a static library directly.
  step_start=$(date +%s)
  mkdir -p "$deps/lib" "$deps/include" "$here/zlib-obj"
  (cd "$here/zlib-obj" && for c in "$here"/src/zlib/*.c; do $triple-gcc-posix -O2 -c "$c"; done && $triple-ar rcs "$deps/lib/libz.a" ./*.o)
  cp "$here"/src/zlib/{zlib.h,zconf.h} "$deps/include/"
  logged "$here/libpng.log" cmake -S "$here/src/libpng1.6" -B "$here/libpng-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQ3V_WINDOWS_ROOTS="$deps" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$deps/lib/libz.a" -DZLIB_INCLUDE_DIR="$deps/include"
  logged "$here/libpng-build.log" cmake --build "$here/libpng-build" --target install
  took "zlib and libpng built"

  step_start=$(date +%s)
  logged "$here/qt-configure.log" cmake -S "$here/src/qt6-base" -B "$here/qt-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$qt" "${qt_options[@]}"
  took "Qt configured"
  step_start=$(date +%s)
  logged "$here/qt-build.log" cmake --build "$here/qt-build" --parallel "${JOBS:-$(nproc)}"
  logged "$here/qt-install.log" cmake --install "$here/qt-build"
  took "Qt built and installed"

  # What the ZIP's licence notes are made of, kept beside the libraries.
  mkdir -p "$here/licences"
  cp "$here/src/qt6-base/LICENSES/LGPL-3.0-only.txt" "$here/licences/Qt-LGPL-3.0.txt"
  cp "$here/src/qt6-base/LICENSES/GPL-3.0-only.txt" "$here/licences/Qt-GPL-3.0.txt"
  cp "$here/src/libpng1.6/LICENSE" "$here/licences/libpng.txt"
  sed -n '/Copyright notice/,$p' "$here/src/zlib/README" > "$here/licences/zlib.txt"
  rm -rf "$here/src" "$here/qt-build" "$here/libpng-build" "$here/zlib-obj" "$here/apt"
  touch "$here/complete"
fi
# The compiler's runtime DLLs (libstdc++, libgcc, winpthreads) come from the host's packages.
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$here/licences/MinGW-GCC-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$here/licences/MinGW-w64.txt"
echo "windows.sh: Qt $qt_version for Windows in $here ($(du -sh "$here" | cut -f1))"

step_start=$(date +%s)
mkdir -p "$build"
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
logged "$build/windows-configure.log" cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQ3V_WINDOWS_ROOTS="$qt;$deps" -DCMAKE_PREFIX_PATH="$qt;$deps" \
  -DQT_HOST_PATH=/usr -DQ3V_BENCH=OFF -DQ3V_WERROR=ON -DQ3V_WINDOWS_LICENCES="$here/licences" "${launcher[@]}"
logged "$build/windows-build.log" cmake --build "$build" --parallel "${JOBS:-$(nproc)}"
took "Q3V built for Windows"

step_start=$(date +%s)
rm -f "$build"/q3v-*.zip
(cd "$build" && logged "$build/windows-cpack.log" cpack -G ZIP)
zip=$(ls "$build"/q3v-*.zip)
took "$(basename "$zip") made ($(du -h "$zip" | cut -f1))"
if $check; then
  # The check compares with the Linux editor and q3vtool: built here (and
  # what they need installed) where they are not, brought up to date where they are.
  logged "$build/linux-deps.log" "$repo/scripts/install-deps.sh"
  Q3V_TARGETS="Q3V q3vtool" logged "$build/linux-build.log" "$repo/scripts/build.sh" "$repo/build"
  took "Linux Q3V and q3vtool to compare with"
  exec "$repo/scripts/windows-check.sh" "$build"
fi
