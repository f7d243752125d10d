#!/usr/bin/env bash
# The Debian packages: built with CPack from the build folder, their file lists and
# dependencies, then unpacked and run: both programs name the version, pxc runs an
# example to the same records as the build's own pxc, the desktop entry validates,
# both manual pages render without a warning, and the Python module of
# python3-pxc-clustering (when built) runs the example's matrix to the same records.
# Arguments: the build folder, the source folder, the version.
set -euo pipefail
build=$1 source=$2 version=$3
work=$(mktemp -d /tmp/pxc-package-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack could not build the package"; }
deb="$work/out/pxc-clustering_${version}_$(dpkg --print-architecture).deb"
[[ -f $deb ]] || fail "no package named $(basename "$deb"): $(ls "$work/out")"

# Every file the package holds, no more.
expected="./usr/bin/pxc
./usr/bin/pxc-gui
./usr/share/applications/pxc-gui.desktop
./usr/share/doc-base/pxc-clustering
./usr/share/doc/pxc-clustering/changelog.gz
./usr/share/doc/pxc-clustering/copyright
./usr/share/doc/pxc-clustering/help.pdf"
for size in 16 32 48 64 128 256; do
  expected+=$'\n'"./usr/share/icons/hicolor/${size}x${size}/apps/pxc-gui.png"
done
expected+=$'\n'"./usr/share/icons/hicolor/scalable/apps/pxc-gui.svg
./usr/share/man/man1/pxc-gui.1.gz
./usr/share/man/man1/pxc.1.gz"
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)
[[ $actual == "$(LC_ALL=C sort <<<"$expected")" ]] ||
  fail "file list differs:"$'\n'"$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual"))"

# The libraries the programs link, found from the binaries.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libhpdf-2.3.0 libwxgtk3.2-1 libwxbase3.2-1; do
  [[ ", $depends," == *", $lib "* ]] || fail "Depends lacks $lib: $depends"
done
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version"
[[ -n $(dpkg-deb -f "$deb" Maintainer) && -n $(dpkg-deb -f "$deb" Description) ]] ||
  fail "maintainer or description missing"

# Unpacked, the programs run from their new place.
dpkg -x "$deb" "$work/root"
bin="$work/root/usr/bin"
[[ $("$bin/pxc" --version) == "pxc (PXC-Clustering Tool) $version" ]] || fail "pxc --version"
[[ $(env -u DISPLAY "$bin/pxc-gui" --version) == "pxc-gui (PXC-Clustering Tool) $version" ]] ||
  fail "pxc-gui --version"
for who in unpacked build; do
  mkdir "$work/$who"
  cp "$source/examples/sc_three_groups.txt" "$source/examples/three_groups_60.txt" "$work/$who/"
done
(cd "$work/unpacked" && "$bin/pxc" run -q sc_three_groups.txt) || fail "unpacked pxc run"
(cd "$work/build" && "$build/bin/pxc" run -q sc_three_groups.txt) || fail "build pxc run"
[[ $(wc -l <"$work/unpacked/sc_three_groups.txt") -gt 16 ]] || fail "no records written"
cmp "$work/unpacked/sc_three_groups.txt" "$work/build/sc_three_groups.txt" ||
  fail "the unpacked pxc wrote other records than the build's"

if command -v desktop-file-validate >/dev/null; then
  out=$(desktop-file-validate "$work/root/usr/share/applications/pxc-gui.desktop" 2>&1) ||
    fail "desktop entry: $out"
  [[ -z $out ]] || fail "desktop entry: $out"
fi
if command -v man >/dev/null; then
  for page in pxc pxc-gui; do
    warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l \
      "$work/root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "man page $page: $warnings"
  done
fi

# The Python module's package, from the same build, when the module was built.
pydeb="$work/out/python3-pxc-clustering_${version}_$(dpkg --print-architecture).deb"
if [[ -d $build/python/pxc ]]; then
  [[ -f $pydeb ]] || fail "no package named $(basename "$pydeb"): $(ls "$work/out")"
  pyfiles=$(dpkg-deb -c "$pydeb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)
  suffix=$(/usr/bin/python3 -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
  [[ $pyfiles == "./usr/lib/python3/dist-packages/pxc/__init__.py"$'\n'"./usr/lib/python3/dist-packages/pxc/_core$suffix" ]] ||
    fail "python3-pxc-clustering file list: $pyfiles"
  pydepends=$(dpkg-deb -f "$pydeb" Depends)
  for dep in python3-numpy libc6 libstdc++6; do
    [[ ", $pydepends," == *", $dep"[\ ,]* ]] || fail "python3-pxc-clustering Depends lacks $dep: $pydepends"
  done
  [[ $(dpkg-deb -f "$pydeb" Version) == "$version" ]] || fail "python3-pxc-clustering version"
  dpkg -x "$pydeb" "$work/pyroot"
  (cd "$work/unpacked" && PYTHONPATH="$work/pyroot/usr/lib/python3/dist-packages" /usr/bin/python3 -c '
import sys, numpy as np, pxc
assert pxc.__file__.startswith(sys.argv[1]), pxc.__file__
result = pxc.run(np.loadtxt("three_groups_60.txt"), "sequential")
lines = open("sc_three_groups.txt").read().splitlines(keepends=True)
assert "".join(result.experiment_text.splitlines(keepends=True)[16:]) == "".join(lines[16:])
' "$work/pyroot") || fail "the unpacked Python module gave other records than pxc"
fi
echo "package $(basename "$deb") checked"
