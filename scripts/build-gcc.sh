#!/usr/bin/env bash
# Configures and builds the whole tree with g++, the release build's compiler, in build-gcc/,
# warnings as errors, so that the code stays within the language both compilers accept
# (./test.sh builds with clang++). Not run by ./test.sh.
#   JOBS=3 scripts/build-gcc.sh
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build-gcc -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=g++ \
      -DTORVANE_WERROR=ON
cmake --build build-gcc -j "${JOBS:-$(nproc)}"
