import QtQuick
import QtQuick.Controls

// The account button of the home screen's menu bar: change the login, or log out.
ToolButton {
    id: button
    // account, logout(), showMessage()
    required property var appState

    icon.source: "icons/account-circle.svg"
    Accessible.name: "Account"
    ToolTip.visible: hovered
    ToolTip.delay: 500
    ToolTip.text: "Account"
    onClicked: menu.open()

    Menu {
        id: menu
        y: button.height

        MenuItem {
            objectName: "account"
            readonly property string value: "account"
            height: 48
            text: "Change user name / password"
            onTriggered: changePage.open()
        }
        MenuItem {
            objectName: "logout"
            readonly property string value: "logout"
            height: 48
            text: "Log out"
            onTriggered: button.appState.logout()
        }
    }

    ChangeLoginPopup {
        id: changePage
        appState: button.appState
    }
}
