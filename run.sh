#!/usr/bin/env bash
# Installs what is missing, builds Release in build/ and starts the application.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DTORVANE_BUILD_TESTS=OFF -DTORVANE_BUILD_BENCH=OFF
cmake --build build --target torvane

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a build/src/app/torvane "$@"
fi
exec build/src/app/torvane "$@"
