# Files of this subsystem, relative to app/.
list(APPEND SORVANI_APP_SOURCES
)
list(APPEND SORVANI_APP_QML
)
