# The start-with-Windows entry in the per-user Run key.
sorvani_wine_test(wine_autostart
    SOURCES tst_autostart.cpp ${PROJECT_SOURCE_DIR}/services/win/win32autostart.cpp
            ${PROJECT_SOURCE_DIR}/services/win/win32runkey.cpp
    LIBS -ladvapi32 -lshell32)
