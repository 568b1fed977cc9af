#!/usr/bin/env bash
# Installs everything the editor, its tests, benchmarks and fuzzers need on Debian 12.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n libgl-dev libpng-dev libxcb1-dev
  clang libclang-rt-14-dev clang-format git
  libbenchmark-dev
  xvfb xauth xdotool x11-apps x11-utils imagemagick openbox wmctrl
  fonts-dejavu-core
  desktop-file-utils libxml2-utils shared-mime-info hyperfine debootstrap
  # The Debian package: CPack's shared-library dependencies need dpkg-shlibdeps and file.
  dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
