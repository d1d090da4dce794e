#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up what is missing, checks the format of the sources and that each include is of a
# library the including target links, then builds and runs every test twice: once in the normal
# build with warnings as errors, once built with AddressSanitizer (leak checks included) and
# UndefinedBehaviorSanitizer. The fuzz corpora replay as tests in both.
# Among the normal build's tests is scripts/check-install.sh, which installs it into a temporary
# folder, packages it as a .deb and checks both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "== format"
cmake -S . -B build -G Ninja -DQM_WERROR=ON >/dev/null
cmake --build build --target format-check

echo "== includes follow the links"
scripts/check-includes.py build

# A new source takes its licence line from scripts/add-spdx.py.
echo "== every source names its licence"
scripts/add-spdx.py --check

echo "== build and test"
cmake --build build
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizer build and test"
scripts/build.sh build-asan -DQM_WERROR=ON -DQM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
