#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds Quillmark into a build folder: build.sh [FOLDER [CMAKE OPTIONS...]]
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build}
shift || true
cmake -S . -B "$folder" -G Ninja "$@" >/dev/null
cmake --build "$folder"
