# Cross build for 64-bit Windows with Debian's mingw-w64 (POSIX threads) against the Qt and
# QCoro cross-built for it (the "Windows SDK": a folder with qt/ and qcoro/, or the .tar.xz
# that unpacks to one).
#
#   cmake -S . -B build/win --toolchain cmake/toolchains/mingw-w64.cmake \
#         -DSORVANI_WINDOWS_SDK=<folder or archive>
#
# SORVANI_WINDOWS_SDK (cache variable, else the environment variable of that name) defaults
# to ../shared/windows-sdk beside the source tree. An archive, or a folder that holds only
# the archive, is unpacked once into the build folder. Host tools (moc, rcc, qmlcachegen...)
# come from the build machine's Qt of the same version under /usr.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# try_compile runs this file again in other folders: the first run's answer is kept in the
# environment of this CMake process and handed on through the platform variables.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SORVANI_WINDOWS_SDK_ROOT)
if(NOT SORVANI_WINDOWS_SDK_ROOT AND DEFINED ENV{SORVANI_WINDOWS_SDK_ROOT})
    set(SORVANI_WINDOWS_SDK_ROOT "$ENV{SORVANI_WINDOWS_SDK_ROOT}")
endif()

if(NOT SORVANI_WINDOWS_SDK_ROOT)
    get_filename_component(_sorvani_source "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
    if(NOT SORVANI_WINDOWS_SDK)
        if(DEFINED ENV{SORVANI_WINDOWS_SDK} AND NOT "$ENV{SORVANI_WINDOWS_SDK}" STREQUAL "")
            set(SORVANI_WINDOWS_SDK "$ENV{SORVANI_WINDOWS_SDK}")
        else()
            get_filename_component(SORVANI_WINDOWS_SDK "${_sorvani_source}/../shared/windows-sdk"
                                   ABSOLUTE)
        endif()
    endif()
    set(SORVANI_WINDOWS_SDK "${SORVANI_WINDOWS_SDK}" CACHE PATH
        "Qt and QCoro for mingw-w64: a folder with qt/ and qcoro/, or the archive of one")

    set(_sdk "${SORVANI_WINDOWS_SDK}")
    set(_archive "")
    if(IS_DIRECTORY "${_sdk}")
        if(IS_DIRECTORY "${_sdk}/qt" AND IS_DIRECTORY "${_sdk}/qcoro")
            set(SORVANI_WINDOWS_SDK_ROOT "${_sdk}")
        elseif(IS_DIRECTORY "${_sdk}/sorvani-windows-sdk/qt")
            set(SORVANI_WINDOWS_SDK_ROOT "${_sdk}/sorvani-windows-sdk")
        else()
            file(GLOB _archive "${_sdk}/*.tar.xz" "${_sdk}/*.tar.gz" "${_sdk}/*.zip")
            list(LENGTH _archive _count)
            if(NOT _count EQUAL 1)
                message(FATAL_ERROR "SORVANI_WINDOWS_SDK (${_sdk}) holds neither qt/ and qcoro/ "
                                    "nor one archive of them")
            endif()
        endif()
    elseif(EXISTS "${_sdk}")
        set(_archive "${_sdk}")
    else()
        message(FATAL_ERROR "No Windows SDK at SORVANI_WINDOWS_SDK (${_sdk})")
    endif()

    if(_archive)
        # Unpacked once per build folder; the stamp names the archive and its time, so a
        # replaced archive is unpacked again.
        file(TIMESTAMP "${_archive}" _stamp_text "%s" UTC)
        set(_stamp_text "${_archive} ${_stamp_text}")
        set(_into "${CMAKE_BINARY_DIR}/windows-sdk")
        set(_stamp "${_into}/.unpacked")
        set(_old "")
        if(EXISTS "${_stamp}")
            file(READ "${_stamp}" _old)
        endif()
        if(NOT _old STREQUAL _stamp_text)
            message(STATUS "Unpacking ${_archive} into ${_into}")
            file(REMOVE_RECURSE "${_into}")
            file(ARCHIVE_EXTRACT INPUT "${_archive}" DESTINATION "${_into}")
            file(WRITE "${_stamp}" "${_stamp_text}")
        endif()
        file(GLOB _roots LIST_DIRECTORIES true "${_into}/*/qt")
        if(IS_DIRECTORY "${_into}/qt")
            set(SORVANI_WINDOWS_SDK_ROOT "${_into}")
        elseif(_roots)
            list(GET _roots 0 _root)
            get_filename_component(SORVANI_WINDOWS_SDK_ROOT "${_root}" DIRECTORY)
        else()
            message(FATAL_ERROR "${_archive} holds no qt/ folder")
        endif()
    endif()
    set(ENV{SORVANI_WINDOWS_SDK_ROOT} "${SORVANI_WINDOWS_SDK_ROOT}")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${SORVANI_WINDOWS_SDK_ROOT}/qt"
    "${SORVANI_WINDOWS_SDK_ROOT}/qcoro")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
list(APPEND CMAKE_PREFIX_PATH "${SORVANI_WINDOWS_SDK_ROOT}/qt" "${SORVANI_WINDOWS_SDK_ROOT}/qcoro")

# The host's Qt of the same version runs the code generators.
if(NOT QT_HOST_PATH)
    set(QT_HOST_PATH /usr)
endif()
if(NOT QT_HOST_PATH_CMAKE_DIR)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()

