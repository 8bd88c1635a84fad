# The application state and its routing between screens.
list(APPEND SORVANI_APP_SOURCES
    shell/appstate.cpp
)
# The QML type registration includes each QML_ELEMENT header by its bare name.
target_include_directories(app PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/shell)
