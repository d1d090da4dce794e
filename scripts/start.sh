#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up what is missing, builds Quillmark and starts it. A first start, with no database
# remembered, opens the sample database as its user Ann, who has no password.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
exec build/app/quillmark "$@"
