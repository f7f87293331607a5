#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Vantora needs.
# Idempotent: does nothing (no apt-get update) when everything is present.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ binutils pkg-config
  qt6-base-dev qt6-svg-dev
  libagg-dev
  libfreetype-dev libfontconfig-dev
  libgif-dev libpng-dev libjpeg-dev libtiff-dev
  fonts-liberation fonts-dejavu-core fonts-symbola fonts-urw-base35
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  gifsicle imagemagick netpbm
  xvfb xauth
  desktop-file-utils shared-mime-info
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
