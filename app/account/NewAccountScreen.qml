import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sorvani.Ui

// Shown once after the login was created at the first start: the user name and password,
// a way to copy them, and the ways on to the home screen.
Item {
    id: screen
    // newUserName, newPassword, continueToHome(), and for the change page account.
    required property var appState

    readonly property string userName: appState.newUserName
    readonly property string password: appState.newPassword

    function copyLogin() {
        clipboardHelper.text = "Sorvani\nUser name: " + userName + "\nPassword: " + password
        clipboardHelper.selectAll()
        clipboardHelper.copy()
        clipboardHelper.clear()
    }

    FormColumn {
        anchors.fill: parent

        Label {
            Layout.fillWidth: true
            text: "Welcome to Sorvani"
            font.pixelSize: Theme.screenTitleSize
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            text: "Your login was created automatically. Write it down, or change it now."
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Pane {
            Layout.fillWidth: true
            Layout.topMargin: 8
            Material.elevation: 2
            padding: 16
            TextEdit {
                objectName: "login"
                width: parent.width
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                font.family: "monospace"
                font.pixelSize: Theme.subtitleSize
                color: screen.Material.foreground
                selectionColor: screen.Material.accent
                text: "User name:  " + screen.userName + "\nPassword:   " + screen.password
            }
        }
        Button {
            objectName: "copy"
            Layout.fillWidth: true
            flat: true
            icon.source: "icons/copy.svg"
            text: "Copy user name and password"
            onClicked: screen.copyLogin()
        }
        Button {
            objectName: "continue"
            Layout.fillWidth: true
            Layout.topMargin: 8
            highlighted: true
            text: "I have saved it – continue"
            onClicked: screen.appState.continueToHome()
        }
        Button {
            objectName: "change"
            Layout.fillWidth: true
            text: "Change user name / password"
            onClicked: changePage.open()
        }
    }

    // Copies through a text control: the clipboard has no other way in from here.
    TextEdit {
        id: clipboardHelper
        visible: false
        textFormat: TextEdit.PlainText
    }

    // However the page is left, saved or not, the home screen comes next.
    ChangeLoginPopup {
        id: changePage
        objectName: "changeLoginPopup"
        appState: screen.appState
        initialCurrentPassword: screen.password
        onClosed: screen.appState.continueToHome()
    }
}
