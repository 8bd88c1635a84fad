# The language card and the My Words page, relative to app/. The icons are Material Design
# icons (Google, Apache License 2.0).
list(APPEND SORVANI_APP_SOURCES
    text/languagechoice.cpp
    text/languagerules.cpp
    text/mywordsedits.cpp
    text/mywordslists.cpp
    text/mywordsrules.cpp
)
list(APPEND SORVANI_APP_QML
    text/LanguageCard.qml
    text/MyWordsPage.qml
    text/SegmentedSelector.qml
    text/WordChip.qml
)
list(APPEND SORVANI_APP_RESOURCES
    text/icons/add.svg
    text/icons/arrow_back.svg
    text/icons/cancel.svg
    text/icons/delete_outlined.svg
    text/icons/record_voice_over_outlined.svg
    text/icons/spellcheck.svg
    text/icons/translate.svg
)
# The QML type registration includes each QML_ELEMENT header by its bare name.
target_include_directories(app PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/text)
