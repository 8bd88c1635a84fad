#!/usr/bin/env bash
# build-package.sh SOURCE OUT SDK WHISPER_SOURCE JOBS: cross-builds the whole Windows program
# from SOURCE with mingw-w64 against the Windows SDK (Qt and QCoro for mingw; a folder or its
# archive), in OUT/build, installs it into OUT/package the way the Windows install lays it out
# and makes the ZIP a user unpacks, OUT/sorvani-windows.zip.
# Exits 77 (reported by CTest as skipped) when there is no SDK, so a machine without one does
# not count the Windows build as passed.
set -euo pipefail
source_dir=$1 out=$2 sdk=$3 whisper_source=$4 jobs=$5

# A package of an earlier run must not stand in for this one.
rm -f "$out/sorvani-windows.zip"
if [[ ! -e "$sdk" ]]; then
    echo "No Windows SDK at $sdk (set SORVANI_WINDOWS_SDK): the Windows build is skipped."
    exit 77
fi
mkdir -p "$out"
build="$out/build"

cmake -S "$source_dir" -B "$build" -G Ninja \
    --toolchain "$source_dir/cmake/toolchains/mingw-w64.cmake" \
    -DSORVANI_WINDOWS_SDK="$sdk" \
    -DSORVANI_WHISPER_SOURCE_DIR="$whisper_source" \
    -DCMAKE_BUILD_TYPE=Release \
    -DSORVANI_BUILD_TESTS=OFF -DSORVANI_BUILD_BENCHMARKS=OFF -DSORVANI_TEST_HOOKS=OFF
# whisper.cpp's own build (a sub-build under Ninja) takes its job count from here too.
CMAKE_BUILD_PARALLEL_LEVEL=$jobs cmake --build "$build" --parallel "$jobs"

rm -rf "$out/package"
cmake --install "$build" --prefix "$out/package"
(cd "$build" && cpack -G ZIP -B "$out/cpack" >/dev/null)
zip=$(ls "$out"/cpack/*.zip)
mv -f "$zip" "$out/sorvani-windows.zip"
rm -rf "$out/cpack"
echo "Windows package: $out/package, $out/sorvani-windows.zip"
