# Paste into the window the user was typing in (relative to app/).
list(APPEND SORVANI_APP_SOURCES
    dictation/foregroundpaste.cpp
)
