# Files of this subsystem, relative to app/.
list(APPEND SORVANI_APP_SOURCES
    shell/appservices.cpp
    shell/startup.cpp
    shell/windowplacement.cpp
)
list(APPEND SORVANI_APP_QML
    shell/Root.qml
    shell/StartupError.qml
)
