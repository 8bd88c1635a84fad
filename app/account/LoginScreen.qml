import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sorvani.Ui

// Shown while a login exists and the user is logged out.
Item {
    id: screen
    // account.userName, account.verifyLogin(), route()
    required property var appState

    property bool passwordHidden: true
    property string errorText: ""

    function submit() {
        let accepted = false
        try {
            accepted = appState.account.verifyLogin(userField.text, passwordField.text)
        } catch (error) {
            errorText = error.message
            return
        }
        if (accepted)
            appState.route()
        else
            errorText = "Wrong user name or password."
    }

    Component.onCompleted: {
        userField.text = appState.account.userName
        // With the name already there, the password is what is left to type.
        if (userField.text.length > 0)
            passwordField.forceActiveFocus()
        else
            userField.forceActiveFocus()
    }

    FormColumn {
        anchors.fill: parent

        Label {
            Layout.fillWidth: true
            text: "Log in"
            font.pixelSize: Theme.screenTitleSize
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            Layout.topMargin: 8
            text: "User name"
        }
        TextField {
            id: userField
            objectName: "userName"
            Layout.fillWidth: true
            Accessible.name: "User name"
        }
        Label {
            text: "Password"
        }
        TextField {
            id: passwordField
            objectName: "password"
            Layout.fillWidth: true
            Accessible.name: "Password"
            echoMode: screen.passwordHidden ? TextInput.Password : TextInput.Normal
            rightPadding: eyeButton.width
            onAccepted: screen.submit()

            ToolButton {
                id: eyeButton
                objectName: "showPassword"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                focusPolicy: Qt.NoFocus
                icon.source: screen.passwordHidden ? "icons/eye.svg" : "icons/eye-off.svg"
                Accessible.name: screen.passwordHidden ? "Show password" : "Hide password"
                onClicked: screen.passwordHidden = !screen.passwordHidden
            }
        }
        Label {
            objectName: "error"
            Layout.fillWidth: true
            visible: screen.errorText.length > 0
            text: screen.errorText
            color: screen.Material.color(Material.Red)
            wrapMode: Text.Wrap
        }
        Button {
            objectName: "logIn"
            Layout.fillWidth: true
            Layout.topMargin: 8
            highlighted: true
            text: "Log in"
            onClicked: screen.submit()
        }
    }
}
