#!/usr/bin/env bash
# Configures and builds the whole tree with Debian's clang++ in build-clang/, so that the code
# stays within the language both compilers accept, warnings as errors. Not run by ./test.sh.
#   JOBS=3 scripts/build-clang.sh
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
      -DTORVANE_WERROR=ON
cmake --build build-clang -j "${JOBS:-$(nproc)}"
