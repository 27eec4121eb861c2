#!/usr/bin/env bash
# Builds the Debian package from a Release build in build-deb/, with Debian's own hardening
# flags and dependencies read from the binaries, and checks it with lintian.
#   JOBS=3 scripts/package-deb.sh   ->  build-deb/torvane_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DTORVANE_BUILD_TESTS=OFF -DTORVANE_BUILD_BENCH=OFF
cmake --build build-deb -j "${JOBS:-$(nproc)}"
rm -f build-deb/torvane_*.deb
(cd build-deb && cpack -G DEB)
deb=$(ls build-deb/torvane_*.deb)
lintian --fail-on error "$deb"
echo "Built $deb"
