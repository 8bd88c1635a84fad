# The home screen and its section card, relative to app/. The icons are Material Design
# icons (Google, Apache License 2.0).
list(APPEND SORVANI_APP_SOURCES
    shell/storedusername.cpp
)
list(APPEND SORVANI_APP_QML
    shell/HomeScreen.qml
    shell/SectionCard.qml
)
list(APPEND SORVANI_APP_RESOURCES
    shell/icons/auto_fix_high.svg
)
# The QML type registration includes each QML_ELEMENT header by its bare name.
target_include_directories(app PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/shell)
