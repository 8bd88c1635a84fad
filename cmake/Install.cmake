# Installed layout, the same as in the build tree: the program beside its data/ folder.
#   Linux:   <prefix>/lib/sorvani/sorvani, <prefix>/lib/sorvani/data/app.so,
#            <prefix>/lib/sorvani/whisper/whisper-cli (with its libraries),
#            <prefix>/bin/sorvani (a link), the menu entry and icons under <prefix>/share.
#   Windows: <prefix>/sorvani.exe, <prefix>/data/app.dll, <prefix>/whisper/whisper-cli.exe.
include(GNUInstallDirs)

if(WIN32)
    set(SORVANI_INSTALL_DIR ".")
else()
    set(SORVANI_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/sorvani")
endif()

install(TARGETS sorvani RUNTIME DESTINATION ${SORVANI_INSTALL_DIR})
install(TARGETS app
    LIBRARY DESTINATION ${SORVANI_INSTALL_DIR}/data
    RUNTIME DESTINATION ${SORVANI_INSTALL_DIR}/data)
# whisper-cli with its libraries and CPU back ends, laid out by cmake/Whisper.cmake.
install(DIRECTORY ${SORVANI_WHISPER_DIR}/ DESTINATION ${SORVANI_INSTALL_DIR}/whisper
        USE_SOURCE_PERMISSIONS)

if(UNIX AND NOT APPLE)
    # The program finds data/ next to its real path, so a relative link on PATH is enough.
    install(CODE "
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        file(CREATE_LINK \"../${SORVANI_INSTALL_DIR}/sorvani\"
             \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/sorvani\" SYMBOLIC)")

    set(SORVANI_DESKTOP_EXEC "sorvani")
    configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/sorvani.desktop.in
                   ${PROJECT_BINARY_DIR}/sorvani.desktop @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/sorvani.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

    set(icon ${PROJECT_SOURCE_DIR}/assets/icon.png)
    if(EXISTS ${icon})
        find_program(SORVANI_CONVERT convert)
        foreach(size 16 24 32 48 64 128 256)
            set(sized ${PROJECT_BINARY_DIR}/icons/${size}/sorvani.png)
            if(SORVANI_CONVERT)
                add_custom_command(OUTPUT ${sized}
                    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}
                    COMMAND ${SORVANI_CONVERT} ${icon} -resize ${size}x${size} ${sized}
                    DEPENDS ${icon} VERBATIM)
                list(APPEND sorvani_icons ${sized})
                install(FILES ${sized}
                        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
            endif()
        endforeach()
        add_custom_target(sorvani_icons ALL DEPENDS ${sorvani_icons})
    endif()
endif()

if(WIN32)
    # Qt's own DLLs and QML modules go beside the program; the application library in data\
    # finds them through the program's folder. QCoro likewise, when it is a DLL: a static
    # QCoro is already inside app.dll and has no run-time file.
    foreach(qcoro QCoro6::Core QCoro6::Network)
        get_target_property(qcoro_type ${qcoro} TYPE)
        if(qcoro_type STREQUAL "SHARED_LIBRARY")
            install(IMPORTED_RUNTIME_ARTIFACTS ${qcoro} DESTINATION ".")
        endif()
    endforeach()
    find_program(SORVANI_WINDEPLOYQT windeployqt HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}"
                 NO_CMAKE_FIND_ROOT_PATH)
    if(SORVANI_WINDEPLOYQT AND NOT CMAKE_CROSSCOMPILING)
        install(CODE "execute_process(COMMAND \"${SORVANI_WINDEPLOYQT}\" --release
            --qmldir \"${PROJECT_SOURCE_DIR}/app\" --dir \"\${CMAKE_INSTALL_PREFIX}\"
            \"\${CMAKE_INSTALL_PREFIX}/sorvani.exe\" \"\${CMAKE_INSTALL_PREFIX}/data/app.dll\"
            COMMAND_ERROR_IS_FATAL ANY)")
    else()
        # No windeployqt (a cross build): lay out what it would, from the Qt being built
        # against. The Qt DLLs in its bin folder are the modules this program loads, directly or
        # through QML; the QML modules come whole (Qt's own QML is loaded from files).
        get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
        if(NOT qt_core_dll)
            get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION)
        endif()
        get_filename_component(qt_bin "${qt_core_dll}" DIRECTORY)
        get_filename_component(qt_prefix "${qt_bin}" DIRECTORY)
        file(GLOB qt_dlls "${qt_bin}/Qt6*.dll")
        install(FILES ${qt_dlls} DESTINATION ".")
        foreach(plugins platforms imageformats iconengines tls networkinformation multimedia)
            if(IS_DIRECTORY "${qt_prefix}/plugins/${plugins}")
                install(DIRECTORY "${qt_prefix}/plugins/${plugins}" DESTINATION "."
                        FILES_MATCHING PATTERN "*.dll")
            endif()
        endforeach()
        install(DIRECTORY "${qt_prefix}/qml/QtQml" "${qt_prefix}/qml/QtQuick" "${qt_prefix}/qml/QtCore"
                DESTINATION "qml" PATTERN "*.debug" EXCLUDE)
        if(MINGW)
            # The compiler's run time that Qt's DLLs (built with the same compiler) load.
            execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE mingw_stdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
            execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_seh-1.dll
                OUTPUT_VARIABLE mingw_gcc OUTPUT_STRIP_TRAILING_WHITESPACE)
            find_file(mingw_pthread libwinpthread-1.dll
                PATHS /usr/x86_64-w64-mingw32/lib /usr/x86_64-w64-mingw32/bin
                NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
            foreach(dll "${mingw_stdcxx}" "${mingw_gcc}" "${mingw_pthread}")
                if(NOT IS_ABSOLUTE "${dll}" OR NOT EXISTS "${dll}")
                    message(FATAL_ERROR "mingw run-time DLL not found: ${dll}")
                endif()
            endforeach()
            install(FILES "${mingw_stdcxx}" "${mingw_gcc}" "${mingw_pthread}" DESTINATION ".")
        endif()
    endif()
endif()

# Packages: on Linux a tarball to unpack anywhere and a Debian package; on Windows a zip and
# an installer.
set(CPACK_PACKAGE_NAME "sorvani")
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_CONTACT "${SORVANI_SUPPORT_EMAIL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Offline voice typing for English, Bangla and Banglish")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
if(WIN32)
    set(CPACK_GENERATOR "ZIP;NSIS")
    set(CPACK_PACKAGE_INSTALL_DIRECTORY "Sorvani")
    set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/assets/icon.ico")
    set(CPACK_PACKAGE_EXECUTABLES "sorvani" "Sorvani")
    set(CPACK_NSIS_INSTALLED_ICON_NAME "sorvani.exe")
else()
    set(CPACK_GENERATOR "TGZ;DEB")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# QML modules are loaded at run time, so the shared-library scan cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates, qml6-module-qtquick-layouts, qml6-module-qtqml-workerscript, qml6-module-qtquick-window, qml6-module-qtquick-dialogs, qml6-module-qtqml-models, qml6-module-qtquick-shapes, fonts-lohit-beng-bengali")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
include(CPack)
