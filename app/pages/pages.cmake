# Information pages: the menu bar, About, How to Use and Contact, and the links they open.
list(APPEND SORVANI_APP_SOURCES
    pages/contactlinks.cpp
    pages/linklauncher.cpp
    pages/makercontact.cpp
)
list(APPEND SORVANI_APP_QML
    pages/AboutPage.qml
    pages/ContactPage.qml
    pages/ContactRow.qml
    pages/HomeMenuBar.qml
    pages/HowToUsePage.qml
    pages/InfoHeading.qml
    pages/InfoPage.qml
    pages/InfoParagraph.qml
    pages/InfoStep.qml
    pages/MenuBarButton.qml
)
# The generated QML type registration includes the headers by file name alone.
target_include_directories(app PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/pages)
