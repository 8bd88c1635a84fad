#!/usr/bin/env bash
# Installs what is missing, builds Sorvani (release preset) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake --preset release -DSORVANI_BUILD_TESTS=OFF -DSORVANI_BUILD_BENCHMARKS=OFF
cmake --build --preset release
exec build/release/bin/sorvani "$@"
