# The whole Windows program: cross-built from this tree with mingw-w64 against the Windows
# SDK (Qt and QCoro for mingw), laid out by its install rules, zipped, and the ZIP tried under
# Wine. The build is a CTest fixture rather than part of the dev build, so day-to-day builds
# do not wait for it. Without an SDK every test here reports itself skipped.
if(DEFINED ENV{SORVANI_WINDOWS_SDK} AND NOT "$ENV{SORVANI_WINDOWS_SDK}" STREQUAL "")
    set(_windows_sdk_default "$ENV{SORVANI_WINDOWS_SDK}")
else()
    get_filename_component(_windows_sdk_default "${PROJECT_SOURCE_DIR}/../shared/windows-sdk"
                           ABSOLUTE)
endif()
set(SORVANI_WINDOWS_SDK "${_windows_sdk_default}" CACHE PATH
    "Qt and QCoro cross-built for mingw-w64: a folder with qt/ and qcoro/, or the archive of one")

set(SORVANI_WINDOWS_OUT ${PROJECT_BINARY_DIR}/windows)
include(ProcessorCount)
ProcessorCount(_windows_jobs)
if(_windows_jobs EQUAL 0)
    set(_windows_jobs 4)
endif()

add_test(NAME windows_package_build
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/build-package.sh ${PROJECT_SOURCE_DIR}
            ${SORVANI_WINDOWS_OUT} ${SORVANI_WINDOWS_SDK} ${SORVANI_WHISPER_SOURCE_DIR}
            ${_windows_jobs})
set_tests_properties(windows_package_build PROPERTIES
    LABELS windows TIMEOUT 3600 SKIP_RETURN_CODE 77 FIXTURES_SETUP windows_package
    PROCESSORS 4)

# Each test_*.py here runs the package under Wine on its own Xvfb desktop.
file(GLOB _windows_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.py)
foreach(script ${_windows_scripts})
    get_filename_component(stem ${script} NAME_WE)
    string(REGEX REPLACE "^test_" "windows_" name ${stem})
    add_test(NAME ${name} COMMAND python3 -u ${script})
    set_tests_properties(${name} PROPERTIES
        LABELS windows TIMEOUT 900 SKIP_RETURN_CODE 77 FIXTURES_REQUIRED windows_package
        ENVIRONMENT "SORVANI_BUILD_DIR=${PROJECT_BINARY_DIR};SORVANI_SOURCE_DIR=${PROJECT_SOURCE_DIR};SORVANI_WINDOWS_PACKAGE=${SORVANI_WINDOWS_OUT}/sorvani-windows.zip;SORVANI_WINE=${SORVANI_WINE};PYTHONPATH=${PROJECT_SOURCE_DIR}/tests/system;PYTHONDONTWRITEBYTECODE=1")
endforeach()
