# Windows programs the package tests run under Wine beside sorvani.exe: a text field to paste
# into, a reader of the Windows clipboard, the whisper-cli test double (for a chosen
# transcript), and a starter that reports the exit code Windows saw. Built with the Win32
# tests, into this build folder.
function(sorvani_wine_fixture name)
    cmake_parse_arguments(ARG "" "" "SOURCES;FLAGS;LIBS" ${ARGN})
    set(exe ${CMAKE_CURRENT_BINARY_DIR}/${name}.exe)
    add_custom_command(OUTPUT ${exe}
        COMMAND ${SORVANI_MINGW_CXX} -std=c++20 -O1 -Wall -Wextra -Wpedantic -static
                ${ARG_FLAGS} -o ${exe} ${ARG_SOURCES} ${ARG_LIBS}
        DEPENDS ${ARG_SOURCES}
        COMMENT "Cross-compiling ${name}.exe"
        VERBATIM)
    add_custom_target(${name} ALL DEPENDS ${exe})
endfunction()

sorvani_wine_fixture(win-paste-target SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/pastetarget.cpp
    FLAGS -municode LIBS -luser32 -lgdi32)
sorvani_wine_fixture(win-clipboard-text SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/clipboardtext.cpp
    LIBS -luser32)
sorvani_wine_fixture(win-whisper-cli-double SOURCES ${PROJECT_SOURCE_DIR}/tests/fixtures/whispercli.cpp)
sorvani_wine_fixture(win-exit-report SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/exitreport.cpp
    FLAGS -municode)
