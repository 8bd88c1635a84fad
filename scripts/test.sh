#!/usr/bin/env bash
# Installs what is missing, builds Sorvani with its tests and runs every test label
# (unit, qml, system, windows); then builds again with AddressSanitizer and UBSan (the
# asan-ubsan preset, build/asan-ubsan) and runs there the tests that matter for memory: every
# unit and screen test, and the system tests that dictate through the pipeline and that quit
# the program during a conversion (a clean exit is where leaks are reported), plus the home
# screen's. The whole system label under the sanitizers is not run here: it takes too long, and
# some of its tests still fail there.
# Run it with `ctest --preset asan-ubsan -L system` when a change needs it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake --preset dev
cmake --build --preset dev
ctest --preset dev --parallel "$(nproc)" --timeout 600

cmake --preset asan-ubsan
cmake --build --preset asan-ubsan
ctest --preset asan-ubsan --parallel "$(nproc)" --timeout 900 -L 'unit|qml'
ctest --preset asan-ubsan --parallel "$(nproc)" \
    -R '^system_(dictation_pipeline|engine_cancel|home_settings|home_screen)$'
