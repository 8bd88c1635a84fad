# The program's Win32 helpers (host/win): arguments, console, COM, title-bar theme, window
# placement, and the resources of sorvani.exe.
set(host_win ${PROJECT_SOURCE_DIR}/host/win)

sorvani_wine_test(host_arguments
    SOURCES tst_hostarguments.cpp ${host_win}/arguments.cpp)

sorvani_wine_test(host_titlebar
    SOURCES tst_hosttitlebar.cpp ${host_win}/titlebartheme.cpp
    LIBS -ldwmapi -ladvapi32)

sorvani_wine_test(host_console
    SOURCES tst_hostconsole.cpp ${host_win}/console.cpp)

sorvani_wine_test(host_window
    SOURCES tst_hostwindow.cpp ${host_win}/windowplacement.cpp ${host_win}/comapartment.cpp
            ${PROJECT_SOURCE_DIR}/host/windowrect.cpp
    LIBS -ldwmapi -lshcore -lole32 -luser32 -ladvapi32)
# Windows keeps a window within the screen's size; the 150 % window is 1290 pixels tall.
set_tests_properties(host_window PROPERTIES ENVIRONMENT "SORVANI_WINE_SCREEN=1920x1600")

# sorvani.exe's resources as windres compiles them, linked into a small GUI program that the
# test reads back.
find_program(SORVANI_WINDRES NAMES x86_64-w64-mingw32-windres REQUIRED)
set(resource_object ${CMAKE_CURRENT_BINARY_DIR}/sorvani_resources.o)
set(resource_probe ${CMAKE_CURRENT_BINARY_DIR}/host_resources_probe.exe)
add_custom_command(OUTPUT ${resource_object}
    COMMAND ${SORVANI_WINDRES} -i ${host_win}/sorvani.rc -o ${resource_object}
    DEPENDS ${host_win}/sorvani.rc ${host_win}/sorvani.exe.manifest
            ${PROJECT_SOURCE_DIR}/assets/icon.ico
    COMMENT "Compiling sorvani.rc with windres"
    VERBATIM)
add_custom_command(OUTPUT ${resource_probe}
    COMMAND ${SORVANI_MINGW_CXX} -municode -mwindows -static -o ${resource_probe}
            ${CMAKE_CURRENT_SOURCE_DIR}/resourceprobe.cpp ${resource_object}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/resourceprobe.cpp ${resource_object}
    VERBATIM)
add_custom_target(host_resources_probe ALL DEPENDS ${resource_probe})
sorvani_wine_test(host_resources SOURCES tst_hostresources.cpp LIBS -lversion -lgdi32)
add_dependencies(host_resources host_resources_probe)

# The Windows-only host code that uses Qt cannot be built here (there is no Qt for Windows on
# our machines), but it must at least compile: mingw-w64 checks it against Qt's own headers.
set(qt_headers ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS})
set(qt_header_flags -I${qt_headers})
foreach(module QtCore QtGui QtQml QtQuick QtQuickControls2 QtNetwork)
    list(APPEND qt_header_flags -I${qt_headers}/${module})
endforeach()
add_test(NAME host_windows_qt_code_compiles
    COMMAND ${SORVANI_MINGW_CXX} -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Werror
            -Wno-attributes -DSORVANI_VERSION="${PROJECT_VERSION}" ${qt_header_flags}
            -I${PROJECT_SOURCE_DIR}/host -I${PROJECT_SOURCE_DIR}/app/entry
            -I${PROJECT_SOURCE_DIR}/services
            ${PROJECT_SOURCE_DIR}/host/main.cpp ${PROJECT_SOURCE_DIR}/host/platformwindow.cpp
            ${PROJECT_SOURCE_DIR}/host/entryarguments.cpp
            ${host_win}/winplatformwindow.cpp)
set_tests_properties(host_windows_qt_code_compiles PROPERTIES LABELS windows TIMEOUT 300)
