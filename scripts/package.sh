#!/usr/bin/env bash
# Builds the Debian packages build/package/lumivar_<version>_amd64.deb and, where the Python
# module is built, python3-lumivar_<version>_amd64.deb (CPack, from the install rules), and
# checks them with lintian, which must report no error; its warnings are listed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
rm -rf build/package
cpack --config build/CPackConfig.cmake -B build/package
if [ -f build/CPackPythonConfig.cmake ]; then
  cpack --config build/CPackPythonConfig.cmake -B build/package
fi
for deb in build/package/*.deb; do
  echo "== lintian $deb"
  lintian --fail-on error --display-info "$deb"
  echo "Built $deb"
done
