# Window chrome: the own title bar, the close confirmation, the compact strip and the
# window operations they press.
list(APPEND SORVANI_APP_SOURCES
    shell/windowchrome.cpp
)
list(APPEND SORVANI_APP_QML
    shell/ChromeIconButton.qml
    shell/CloseConfirmation.qml
    shell/CompactMicButton.qml
    shell/CompactView.qml
    shell/RoundedImage.qml
    shell/TitleBar.qml
    shell/VectorIcon.qml
    shell/WindowDragArea.qml
)
# The generated QML type registration includes the headers by file name alone.
target_include_directories(app PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/shell)

# The application icon of the title bar and the About page, at qrc:/qt/qml/Sorvani/assets/icon.png.
# Globbed so that a build notices when the file arrives or goes.
file(GLOB SORVANI_ICON CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/icon.png)
if(SORVANI_ICON)
    set_source_files_properties(${SORVANI_ICON} PROPERTIES QT_RESOURCE_ALIAS assets/icon.png)
    list(APPEND SORVANI_APP_RESOURCES ${SORVANI_ICON})
endif()
