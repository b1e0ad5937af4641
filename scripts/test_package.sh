#!/usr/bin/env bash
# The Debian package, built and tried as a games packager would: dpkg-buildpackage on a copy
# of the tree (its outputs land in build-package/, never beside the checkout), blhc on the build
# log and lintian on the result (any error or warning fails), the package installed with apt,
# tests/e2e/installed.sh run on it as an ordinary user and as root, the package removed, and
# nothing of it may be left under /usr. Installs and removes the package system-wide.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=$root/build-package
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

echo "== the Debian package"
[ "$(dpkg-parsechangelog -S Version)" = "$(sed -n 's/^project(Velmorta VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)" ] || {
  echo "debian/changelog's version is not the project's"
  exit 1
}
# Every library the game's build needs (scripts/deps.sh --game-only) is a build dependency.
for dev in $(sed -n '/--game-only/,/^fi/p' scripts/deps.sh | grep -o '[a-z0-9.+-]*-dev\b'); do
  grep -q "^ $dev[ ,]" debian/control || {
    echo "debian/control does not build-depend on $dev"
    exit 1
  }
done
rm -rf "$out"
mkdir -p "$out/src/velmorta"
# What git tracks and what it does not ignore: the tree as it stands, without build folders.
git ls-files -z --cached --others --exclude-standard |
  tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null | tar -xf - -C "$out/src/velmorta"
(cd "$out/src/velmorta" && DEB_BUILD_OPTIONS="parallel=${PACKAGE_JOBS:-$(nproc)}" \
  dpkg-buildpackage -b -us -uc >"$out/build.log" 2>&1) || {
  tail -n 60 "$out/build.log"
  echo "dpkg-buildpackage failed; the log is $out/build.log"
  exit 1
}
# Out of the folder of the copy, so that build-package/ holds what was made, and nothing else.
mv "$out"/src/*.deb "$out"/src/*.changes "$out"/src/*.buildinfo "$out"/
echo "-- blhc"
# The architecture's defaults count (gcc makes PIE on amd64 without -fPIE).
blhc --arch="$(dpkg --print-architecture)" "$out/build.log"
echo "-- lintian"
lintian --fail-on error,warning --display-info --show-overrides "$out"/velmorta_*.changes

echo "-- installed with apt"
deb=$(ls "$out"/velmorta_*.deb)
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "$deb" >/dev/null
mapfile -t shipped < <(dpkg-query -L velmorta | grep '^/usr/')
failed=0
# The program as hardening=+all builds it: position independent, bound at load time, relocations
# read-only, fortified calls.
binary=/usr/games/velmorta
marks=$(readelf -h -d -l "$binary"; readelf --dyn-syms -W "$binary")
for wanted in "Type: *DYN" "BIND_NOW\|FLAGS_1.*NOW" "GNU_RELRO" "__[a-z_]*_chk"; do
  if ! grep -q "$wanted" <<<"$marks"; then
    echo "$binary lacks a hardening mark: $wanted"
    failed=1
  fi
done
for as_root in "" 1; do
  who=${as_root:+root}
  if ${as_root:+$sudo} env E2E_AS_ROOT=$as_root E2E_INSTALLED=/usr bash tests/e2e/installed.sh "$out"; then
    echo "ok tests/e2e/installed.sh (the package, as ${who:-an ordinary user})"
  else
    echo "FAILED tests/e2e/installed.sh (the package, as ${who:-an ordinary user})"
    failed=1
  fi
done
DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -q velmorta >/dev/null

echo "-- nothing left under /usr"
left=$(find /usr -iname '*velmorta*' 2>/dev/null || true)
for path in "${shipped[@]}"; do
  [ -d "$path" ] || [ ! -e "$path" ] || left+=$'\n'"$path"
done
if [ -n "${left//$'\n'/}" ]; then
  echo "left behind after removal:$left"
  failed=1
fi
[ "$failed" -eq 0 ]
