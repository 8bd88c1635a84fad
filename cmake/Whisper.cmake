# whisper-cli, the speech engine Sorvani runs per dictation, built from a pinned whisper.cpp
# source by whisper.cpp's own CMake in a separate build tree (ExternalProject), so none of its
# options, targets or flags mix with ours. The result is laid out as
#   ${SORVANI_RUNTIME_DIR}/whisper/whisper-cli plus the shared libraries it loads
# and found there through a relative run path; the program looks in that folder first.
#
# Packages must run on any x86-64 CPU yet use AVX2/AVX-512 where present, so by default ggml's
# CPU back end is built once per instruction-set level as a loadable module
# (GGML_BACKEND_DL + GGML_CPU_ALL_VARIANTS) and ggml picks the best one at start-up.
# SORVANI_WHISPER_NATIVE builds a single back end for this machine instead.
include(ExternalProject)

if(DEFINED ENV{SORVANI_CACHE_DIR} AND NOT "$ENV{SORVANI_CACHE_DIR}" STREQUAL "")
    set(_whisper_cache "$ENV{SORVANI_CACHE_DIR}")
elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(_whisper_cache "$ENV{XDG_CACHE_HOME}/sorvani")
elseif(CMAKE_HOST_WIN32)
    set(_whisper_cache "$ENV{LOCALAPPDATA}/sorvani")
else()
    set(_whisper_cache "$ENV{HOME}/.cache/sorvani")
endif()
# Where scripts/fetch-whisper.sh unpacks the pinned source (keep the two in step).
set(_whisper_default_source "${_whisper_cache}/whisper.cpp-1.9.1")

set(SORVANI_WHISPER_SOURCE_DIR "${_whisper_default_source}" CACHE PATH
    "whisper.cpp source folder that whisper-cli is built from")
option(SORVANI_WHISPER_NATIVE
    "Build whisper-cli for this machine's CPU only (quicker to build; not for packages)" OFF)

set(_whisper_fetch "${PROJECT_SOURCE_DIR}/scripts/fetch-whisper.sh")
if(NOT EXISTS "${SORVANI_WHISPER_SOURCE_DIR}/examples/cli/cli.cpp"
   AND SORVANI_WHISPER_SOURCE_DIR STREQUAL _whisper_default_source AND NOT CMAKE_HOST_WIN32)
    message(STATUS "whisper.cpp source not found; running scripts/fetch-whisper.sh")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env "SORVANI_CACHE_DIR=${_whisper_cache}" "${_whisper_fetch}"
        RESULT_VARIABLE _whisper_fetch_result OUTPUT_QUIET)
endif()
if(NOT EXISTS "${SORVANI_WHISPER_SOURCE_DIR}/examples/cli/cli.cpp")
    message(FATAL_ERROR
        "No whisper.cpp source in SORVANI_WHISPER_SOURCE_DIR (${SORVANI_WHISPER_SOURCE_DIR}).\n"
        "Run scripts/fetch-whisper.sh, which unpacks the pinned whisper.cpp 1.9.1 into "
        "${_whisper_default_source}, or configure with "
        "-DSORVANI_WHISPER_SOURCE_DIR=<a whisper.cpp source folder>.")
endif()
file(STRINGS "${SORVANI_WHISPER_SOURCE_DIR}/CMakeLists.txt" _whisper_project
     REGEX "^project\\(\"whisper.cpp\" VERSION" LIMIT_COUNT 1)
string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" _whisper_version "${_whisper_project}")
message(STATUS "whisper-cli: whisper.cpp ${_whisper_version} from ${SORVANI_WHISPER_SOURCE_DIR}")

if(SORVANI_WHISPER_NATIVE)
    set(_whisper_cpu -DGGML_NATIVE:BOOL=ON -DGGML_BACKEND_DL:BOOL=OFF
        -DGGML_CPU_ALL_VARIANTS:BOOL=OFF)
    set(_whisper_flavour native)
else()
    set(_whisper_cpu -DGGML_NATIVE:BOOL=OFF -DGGML_BACKEND_DL:BOOL=ON
        -DGGML_CPU_ALL_VARIANTS:BOOL=ON)
    set(_whisper_flavour portable)
endif()
if(APPLE)
    set(_whisper_rpath "@loader_path")
else()
    set(_whisper_rpath "$ORIGIN")
endif()
set(_whisper_toolchain)
if(CMAKE_TOOLCHAIN_FILE)
    set(_whisper_toolchain -DCMAKE_TOOLCHAIN_FILE:FILEPATH=${CMAKE_TOOLCHAIN_FILE})
endif()
if(MINGW)
    # The compiler's run time (libgcc, libstdc++, winpthread) linked into whisper-cli.exe and
    # its DLLs, so the engine folder needs no mingw DLLs beside it.
    # The DLLs export all their symbols, so the run time's own are kept out of the exports
    # (else each back end finds _Unwind_Resume twice).
    list(APPEND _whisper_toolchain -DCMAKE_EXE_LINKER_FLAGS:STRING=-static
        "-DCMAKE_SHARED_LINKER_FLAGS:STRING=-static -Wl,--exclude-libs,ALL"
        "-DCMAKE_MODULE_LINKER_FLAGS:STRING=-static -Wl,--exclude-libs,ALL"
        "-DCMAKE_C_FLAGS:STRING=-include ${PROJECT_SOURCE_DIR}/cmake/mingw/whisper-compat.h"
        "-DCMAKE_CXX_FLAGS:STRING=-include ${PROJECT_SOURCE_DIR}/cmake/mingw/whisper-compat.h")
endif()
if(SORVANI_WINDOWS_SDK_ROOT)
    # The cross toolchain file's Qt, found already; whisper.cpp does not use it.
    list(APPEND _whisper_toolchain -DSORVANI_WINDOWS_SDK_ROOT:PATH=${SORVANI_WINDOWS_SDK_ROOT})
endif()

# One build tree per source folder and flavour: a CMake build tree cannot change its source.
string(SHA1 _whisper_key "${SORVANI_WHISPER_SOURCE_DIR}")
string(SUBSTRING "${_whisper_key}" 0 8 _whisper_key)
set(_whisper_binary "${CMAKE_BINARY_DIR}/whisper.cpp/${_whisper_flavour}-${_whisper_key}")

set(SORVANI_WHISPER_DIR "${SORVANI_RUNTIME_DIR}/whisper")
set(SORVANI_WHISPER_CLI "${SORVANI_WHISPER_DIR}/whisper-cli${CMAKE_EXECUTABLE_SUFFIX}")
# Writes model files that this whisper-cli loads (python3 make_model.py --kind ... OUT).
set(SORVANI_MAKE_MODEL "${PROJECT_SOURCE_DIR}/tests/fixtures/make_model.py")

# Only whisper-cli is built (it pulls in libwhisper, ggml and, through ggml, the back ends).
# Make shares the parent's job slots through $(MAKE); Ninja cannot, so its sub-build takes
# CMAKE_BUILD_PARALLEL_LEVEL or Ninja's own default.
if(CMAKE_GENERATOR MATCHES "Makefiles")
    set(_whisper_build "$(MAKE)" whisper-cli)
else()
    set(_whisper_build ${CMAKE_COMMAND} --build <BINARY_DIR> --config Release
        --target whisper-cli)
endif()

ExternalProject_Add(whisper_cpp
    SOURCE_DIR "${SORVANI_WHISPER_SOURCE_DIR}"
    BINARY_DIR "${_whisper_binary}"
    PREFIX "${CMAKE_BINARY_DIR}/whisper.cpp"
    CMAKE_CACHE_ARGS
        -DCMAKE_BUILD_TYPE:STRING=Release
        -DBUILD_SHARED_LIBS:BOOL=ON
        ${_whisper_cpu}
        # ggml's own thread pool: no OpenMP run-time (libgomp, vcomp140.dll) to ship.
        -DGGML_OPENMP:BOOL=OFF
        -DGGML_BLAS:BOOL=OFF
        # Not our code to fix; with g++ 12 its -Wall run logs thousands of false
        # -Wmaybe-uninitialized reports from the AVX-512 headers.
        -DWHISPER_ALL_WARNINGS:BOOL=OFF
        -DWHISPER_BUILD_TESTS:BOOL=OFF
        -DWHISPER_BUILD_EXAMPLES:BOOL=ON
        -DWHISPER_BUILD_SERVER:BOOL=OFF
        -DWHISPER_CURL:BOOL=OFF
        -DWHISPER_SDL2:BOOL=OFF
        -DWHISPER_COMMON_FFMPEG:BOOL=OFF
        -DCMAKE_BUILD_WITH_INSTALL_RPATH:BOOL=ON
        -DCMAKE_INSTALL_RPATH:STRING=${_whisper_rpath}
        ${_whisper_toolchain}
    BUILD_COMMAND ${_whisper_build}
    INSTALL_COMMAND ${CMAKE_COMMAND} -DFROM=<BINARY_DIR>/bin -DTO=${SORVANI_WHISPER_DIR}
        -P ${PROJECT_SOURCE_DIR}/cmake/WhisperLayout.cmake
    BUILD_BYPRODUCTS "${SORVANI_WHISPER_CLI}"
    LOG_CONFIGURE ON
    LOG_BUILD ON
    LOG_INSTALL ON
    LOG_OUTPUT_ON_FAILURE ON)

ExternalProject_Add_StepDependencies(whisper_cpp install
    ${PROJECT_SOURCE_DIR}/cmake/WhisperLayout.cmake)

if(TARGET sorvani)
    add_dependencies(sorvani whisper_cpp)
endif()
