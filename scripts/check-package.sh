#!/usr/bin/env bash
# Builds the Debian package from a built tree into a temporary folder, unpacks it there with
# dpkg-deb -x and checks what a user would get: its files in their places, lumivar-cli's
# --help, --version and a calculation, the window program's --version and start-up, that the
# window finds the unpacked user guide, that lintian finds no error, and that the desktop entry,
# the AppStream metainfo and the manual pages validate. Nothing of the build tree is used by the unpacked programs.
#   usage: check-package.sh BUILD_DIR GUIDE_PROBE
# GUIDE_PROBE is tests/package's lumivar_guide_probe: it prints the guide address that
# GuideUrl() gives from the folder it runs in. The CTest test "package" runs this script.
set -euo pipefail
build=$(realpath "$1")
probe=$(realpath "$2")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
debs=("$tmp"/out/lumivar_*_amd64.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one lumivar_<version>_amd64.deb"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
[ "$(basename "$deb")" = "lumivar_${version}_amd64.deb" ] || fail "file name $(basename "$deb")"
echo "built $(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"

root=$tmp/root
dpkg-deb -x "$deb" "$root"
bin=$root/usr/bin
share=$root/usr/share
for file in bin/lumivar bin/lumivar-cli \
  share/doc/lumivar/guide.html share/doc/lumivar/copyright share/doc/lumivar/changelog.gz \
  share/doc/lumivar/screenshots/radiance.png share/applications/lumivar.desktop \
  share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/lumivar.png \
  share/icons/hicolor/scalable/apps/lumivar.svg \
  share/man/man1/lumivar.1.gz share/man/man1/lumivar-cli.1.gz; do
  [ -f "$root/usr/$file" ] || fail "missing /usr/$file"
done
# Every picture the guide shows is in the package beside it.
for picture in $(grep -o 'src="[^"]*"' "$share/doc/lumivar/guide.html" | sed 's/^src="//; s/"$//'); do
  [ -f "$share/doc/lumivar/$picture" ] || fail "the guide shows $picture, which is not installed"
done

# The command-line program, run from the unpacked tree.
"$bin/lumivar-cli" --help | grep -q -- '--source-temperature' || fail "lumivar-cli --help"
[ "$("$bin/lumivar-cli" --version)" = "lumivar-cli $version" ] || fail "lumivar-cli --version"
"$bin/lumivar-cli" --output irradiance --distance 100 -o "$tmp/IR.txt" || fail "lumivar-cli run"
grep -q $'^Source-to-Detector View Factor = 9.998E-05\r$' "$tmp/IR.txt" ||
  fail "lumivar-cli wrote an unexpected file: $(head -c 600 "$tmp/IR.txt")"
[ "$(wc -l <"$tmp/IR.txt")" -eq 216 ] || fail "IR.txt has $(wc -l <"$tmp/IR.txt") lines, not 216"

# The window program: --version needs no display; offscreen it starts and keeps running.
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin/lumivar" --version)" = "lumivar $version" ] ||
  fail "lumivar --version"
status=0
QT_QPA_PLATFORM=offscreen timeout 5 "$bin/lumivar" >"$tmp/lumivar.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$tmp/lumivar.log" >&2; fail "lumivar ended with $status at start-up"; }
# Its guide: the probe, beside the unpacked program, resolves the link as the window does.
cp "$probe" "$bin/lumivar-guide-probe"
guide=$(QT_QPA_PLATFORM=offscreen "$bin/lumivar-guide-probe")
rm "$bin/lumivar-guide-probe"
[ "$guide" = "file://$share/doc/lumivar/guide.html" ] || fail "the window's guide link is $guide"
# Nothing of the build tree is named in the programs.
for program in lumivar lumivar-cli; do
  ! grep -q -F "$build" "$bin/$program" || fail "$program names the build tree $build"
done

# The package as Debian sees it, then the desktop entry, the metainfo and the manual pages.
tags=$(lintian --fail-on error "$deb" 2>&1) || { echo "$tags" >&2; fail "lintian found an error"; }
grep -v 'running with root privileges' <<<"$tags" || true
desktop-file-validate "$share/applications/lumivar.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$share"/metainfo/*.metainfo.xml || fail "metainfo"
for page in lumivar lumivar-cli; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man page $page.1: $warnings"
done
echo "check-package: $(basename "$deb") passed"

# The Python package python3-lumivar, where the build has the Python module: its files in
# Debian's dist-packages, importable by Debian's python3 from the unpacked tree with its
# metadata, computing the same numbers, and without a lintian error.
[ -f "$build/CPackPythonConfig.cmake" ] || exit 0
cpack --config "$build/CPackPythonConfig.cmake" -B "$tmp/python" >"$tmp/cpack-python.log" 2>&1 ||
  { cat "$tmp/cpack-python.log" >&2; fail "cpack of python3-lumivar failed"; }
pydeb="$tmp/python/python3-lumivar_${version}_amd64.deb"
[ -f "$pydeb" ] || fail "expected python3-lumivar_${version}_amd64.deb"
echo "built $(basename "$pydeb"): $(dpkg-deb -f "$pydeb" Depends)"
dpkg-deb -f "$pydeb" Depends | grep -q 'python3-numpy' || fail "python3-lumivar needs python3-numpy"
pyroot=$tmp/pyroot
dpkg-deb -x "$pydeb" "$pyroot"
site=$pyroot/usr/lib/python3/dist-packages
for file in lumivar/__init__.py lumivar/__init__.pyi lumivar/py.typed "lumivar-${version}.dist-info/METADATA"; do
  [ -f "$site/$file" ] || fail "python3-lumivar lacks /usr/lib/python3/dist-packages/$file"
done
(cd "$tmp" && PYTHONPATH="$site" /usr/bin/python3 - "$site" "$version") <<'PYTHON' || fail "python3-lumivar does not work"
import importlib.metadata, sys
import lumivar
site, version = sys.argv[1:]
assert lumivar.__file__.startswith(site), lumivar.__file__
assert lumivar.__version__ == version == importlib.metadata.version("lumivar")
assert abs(lumivar.spectral_radiance(10, 300) - 9924087.506535419587891386) < 1e-8
PYTHON
PYTHONPATH="$site" /usr/bin/python3 -m lumivar | grep -q "self-check: passed" || fail "python3 -m lumivar"
tags=$(lintian --fail-on error "$pydeb" 2>&1) || { echo "$tags" >&2; fail "lintian: python3-lumivar"; }
grep -v 'running with root privileges' <<<"$tags" || true
echo "check-package: $(basename "$pydeb") passed"
