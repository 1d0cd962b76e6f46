#!/usr/bin/env bash
# Installs the Debian packages that building, testing, benchmarking, packaging and looking at
# Lumivar need, when they are missing. Safe to run again: it installs only what is not there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkgconf
  pybind11-dev python3-dev python3-numpy python3-pytest python3-matplotlib python3-mpmath
  python3-setuptools python3-pip python3-wheel
  python3-dask python3-distributed python3-xarray python3-pandas python3-astropy
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libqcustomplot-dev libalglib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  dpkg-dev file lintian desktop-file-utils appstream man-db
  xvfb xauth imagemagick xdotool x11-utils fonts-dejavu-core
  locales time tidy clang-format
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale whose decimal separator is a comma, for the tests of the user's separator.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
