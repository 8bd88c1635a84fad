#!/usr/bin/env bash
# Installs what is missing, builds Sorvani with its tests and runs every test label
# (unit, qml, system, windows).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake --preset dev
cmake --build --preset dev
ctest --preset dev --parallel "$(nproc)" --timeout 600
