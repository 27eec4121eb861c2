#!/usr/bin/env bash
# Fails on a C++ file of the tree that its .clang-format would change.
set -euo pipefail
cd "$(dirname "$0")/.."
# One clang-format per processor, each given a share of the files.
git ls-files -z '*.cpp' '*.h' | xargs -0 -P "$(nproc)" -n 64 clang-format-14 --dry-run -Werror
