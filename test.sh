#!/usr/bin/env bash
# Installs what is missing, builds Debug with sanitizers in build-test/ and runs every test.
# clang++ builds this tree in a little over half the processor time g++ needs.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
./scripts/check-format.sh
./scripts/check-look.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
      -DTORVANE_SANITIZE=ON -DTORVANE_WERROR=ON
cmake --build build-test

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The test processes spend about a seventh of their time waiting (screens settling, loopback
# peers): one process more than there are processors keeps the processors busy meanwhile.
ctest --test-dir build-test --output-on-failure -j"$(($(nproc) + 1))"
