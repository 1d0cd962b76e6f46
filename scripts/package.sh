#!/usr/bin/env bash
# Builds the Debian package build/package/lumivar_<version>_amd64.deb (CPack, from the install
# rules) and checks it with lintian, which must report no error; its warnings are listed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
rm -rf build/package
cpack --config build/CPackConfig.cmake -B build/package
deb=$(ls build/package/lumivar_*_amd64.deb)
echo "== lintian $deb"
lintian --fail-on error --display-info "$deb"
echo "Built $deb"
