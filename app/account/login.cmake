# The local login: credentials, the login and account screens, their icons.
list(APPEND SORVANI_APP_SOURCES
    account/account.cpp
    account/credentials.cpp
    account/randomtext.cpp
)
list(APPEND SORVANI_APP_QML
    account/AccountMenu.qml
    account/ChangeLoginPage.qml
    account/ChangeLoginPopup.qml
    account/FormColumn.qml
    account/LoginScreen.qml
    account/NewAccountScreen.qml
)
list(APPEND SORVANI_APP_RESOURCES
    account/icons/account-circle.svg
    account/icons/arrow-back.svg
    account/icons/copy.svg
    account/icons/eye.svg
    account/icons/eye-off.svg
)
# The QML type registration includes each QML_ELEMENT header by its bare name.
target_include_directories(app PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/account)
