# The Qt-free Win32 parts of the paste and the global shortcut.
set(win_services ${PROJECT_SOURCE_DIR}/services/win)
sorvani_wine_test(wine_user32bindings
    SOURCES tst_user32bindings.cpp ${win_services}/user32bindings.cpp ${win_services}/win32desktop.cpp
    LIBS -luser32 -lgdi32)
sorvani_wine_test(wine_hotkeyregistry
    SOURCES tst_hotkeyregistry.cpp ${win_services}/win32hotkeyregistry.cpp
            ${win_services}/user32bindings.cpp ${win_services}/win32desktop.cpp
    LIBS -luser32 -lgdi32)
