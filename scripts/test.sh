#!/usr/bin/env bash
# Installs what is missing, builds Sorvani with its tests and runs every test label
# (unit, qml, system, windows); then builds again with AddressSanitizer and UBSan (the
# asan-ubsan preset, build/asan-ubsan) and runs there every unit, screen and system test (the
# Windows label builds its own programs with mingw and has nothing to instrument).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake --preset dev
cmake --build --preset dev
ctest --preset dev --parallel "$(nproc)" --timeout 600

cmake --preset asan-ubsan
cmake --build --preset asan-ubsan
ctest --preset asan-ubsan --parallel "$(nproc)" --timeout 1200 -L 'unit|qml|system'
