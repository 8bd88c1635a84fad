import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sorvani.Ui

// A new user name and password. Whoever opens the page passes the current password when it
// is already known (right after the login was created) and closes it on back() or saved().
Page {
    id: page
    // account.userName, account.changeLogin(), showMessage()
    required property var appState
    property string initialCurrentPassword: ""
    property string errorText: ""

    signal back()
    signal saved()

    function save() {
        if (newPasswordField.text !== repeatField.text) {
            errorText = "The new passwords do not match."
            return
        }
        let problem = ""
        try {
            problem = appState.account.changeLogin(currentField.text, newPasswordField.text,
                                                   userField.text)
        } catch (error) {
            errorText = error.message
            return
        }
        if (problem.length > 0) {
            errorText = problem
            return
        }
        appState.showMessage("Login saved.")
        saved()
    }

    Component.onCompleted: {
        currentField.text = initialCurrentPassword
        userField.text = appState.account.userName
        // Start where typing is needed: the current password, unless it is already known.
        if (currentField.text.length > 0)
            newPasswordField.forceActiveFocus()
        else
            currentField.forceActiveFocus()
    }

    header: ToolBar {
        Material.background: page.Material.background
        Material.foreground: page.Material.foreground
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "back"
                icon.source: "icons/arrow-back.svg"
                Accessible.name: "Back"
                onClicked: page.back()
            }
            Label {
                Layout.fillWidth: true
                text: "Change user name / password"
                font.pixelSize: Theme.pageTitleSize
                elide: Text.ElideRight
            }
        }
    }

    FormColumn {
        anchors.fill: parent

        Label { text: "Current password" }
        TextField {
            id: currentField
            objectName: "currentPassword"
            Layout.fillWidth: true
            echoMode: TextInput.Password
            Accessible.name: "Current password"
        }
        Label { text: "New user name" }
        TextField {
            id: userField
            objectName: "newUserName"
            Layout.fillWidth: true
            Accessible.name: "New user name"
        }
        Label { text: "New password (6+ characters)" }
        TextField {
            id: newPasswordField
            objectName: "newPassword"
            Layout.fillWidth: true
            echoMode: TextInput.Password
            Accessible.name: "New password (6+ characters)"
        }
        Label { text: "Repeat new password" }
        TextField {
            id: repeatField
            objectName: "repeatPassword"
            Layout.fillWidth: true
            echoMode: TextInput.Password
            Accessible.name: "Repeat new password"
        }
        Label {
            objectName: "error"
            Layout.fillWidth: true
            visible: page.errorText.length > 0
            text: page.errorText
            color: page.Material.color(Material.Red)
            wrapMode: Text.Wrap
        }
        Button {
            objectName: "save"
            Layout.fillWidth: true
            Layout.topMargin: 8
            highlighted: true
            text: "Save"
            onClicked: page.save()
        }
    }
}
