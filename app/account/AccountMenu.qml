import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Sorvani.Ui

// The account button of the home screen's menu bar: change the login, log out, or open the
// settings.
ToolButton {
    id: button
    // account, logout(), showMessage()
    required property var appState

    // The Settings entry was chosen; the home screen opens the page.
    signal settingsRequested()

    icon.source: "icons/account-circle.svg"
    Accessible.name: "Account"
    ToolTip.visible: hovered && !menu.visible
    ToolTip.delay: 500
    ToolTip.text: "Account"
    onClicked: menu.open()

    Menu {
        id: menu
        objectName: "menu"
        // A popup takes its style from the window, not from the button that opens it.
        Material.theme: Material.System
        Material.accent: Theme.brand
        // Wide enough for the longer entry; its right edge under the button's.
        width: Math.max(changeEntry.implicitWidth, settingsEntry.implicitWidth,
                        logoutEntry.implicitWidth)
        x: button.width - width
        y: button.height

        MenuItem {
            id: changeEntry
            objectName: "account"
            readonly property string value: "account"
            height: 48
            text: "Change user name / password"
            onTriggered: changePage.open()
        }
        MenuItem {
            id: logoutEntry
            objectName: "logout"
            readonly property string value: "logout"
            height: 48
            text: "Log out"
            onTriggered: button.appState.logout()
        }
        MenuItem {
            id: settingsEntry
            objectName: "settings"
            readonly property string value: "settings"
            height: 48
            text: "Settings"
            onTriggered: button.settingsRequested()
        }
    }

    ChangeLoginPopup {
        id: changePage
        objectName: "changeLoginPopup"
        appState: button.appState
    }
}
