#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, checks the format and that includes point down the layers,
# then builds and runs every test twice through the presets of CMakePresets.json: once as
# built for players (dev), once under AddressSanitizer and UndefinedBehaviorSanitizer with
# clang-tidy linting each source as it compiles (ci); last, runs each fuzz target for 10 s.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

echo "== Format and layers =="
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
scripts/check-layers.sh

echo "== Tests =="
cmake --workflow --preset dev

echo "== Tests under the sanitizers, linted by clang-tidy =="
cmake --workflow --preset ci

echo "== Fuzz targets, 10 s each =="
scripts/fuzz.sh 10
