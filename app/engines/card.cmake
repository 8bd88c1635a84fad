# The dictation card and the mic button, relative to app/. The icons are Material Design
# icons (Google, Apache License 2.0).
list(APPEND SORVANI_APP_SOURCES
    engines/selectedengineinfo.cpp
)
list(APPEND SORVANI_APP_QML
    engines/DictationCard.qml
    engines/MicButton.qml
)
list(APPEND SORVANI_APP_RESOURCES
    engines/icons/download.svg
    engines/icons/mic.svg
    engines/icons/picture_in_picture_alt.svg
    engines/icons/stop.svg
)
# The QML type registration includes each QML_ELEMENT header by its bare name.
target_include_directories(app PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/engines)
