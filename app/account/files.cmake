# Files of this subsystem, relative to app/.
list(APPEND SORVANI_APP_SOURCES
    account/preferencesfile.cpp
    account/preferencesstore.cpp
)
list(APPEND SORVANI_APP_QML
)
