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
