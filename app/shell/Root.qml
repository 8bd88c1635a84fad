import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sorvani.Account
import Sorvani.Dictation
import Sorvani.Pages
import Sorvani.Settings
import Sorvani.Shell

// The root of every screen: the application frame around the screen of the current phase.
Page {
    id: root
    anchors.fill: parent
    required property AppState appState
    required property DictationController dictation
    required property PreferencesStore store
    // The window operations of the title bar and the floating mic.
    required property WindowChrome chrome
    // Where the information pages' links go.
    required property LinkLauncher links

    // The floating mic replaces everything, title bar included, but only on the home screen.
    readonly property bool compactView: dictation.compact && appState.phase === AppState.Home

    // Texts are shown exactly as written; Material would upper-case button labels.
    font.capitalization: Font.MixedCase
    Material.theme: Material.System
    Material.accent: "#D7263D"
    Material.primary: "#D7263D"

    Component.onCompleted: appState.start()

    CompactView {
        anchors.fill: parent
        visible: root.compactView
        controller: root.dictation
        windowOps: root.chrome
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: !root.compactView

        TitleBar {
            Layout.fillWidth: true
            windowOps: root.chrome
            onCloseConfirmed: root.appState.quit()
        }

        Loader {
            id: phaseScreen
            objectName: "phaseScreen"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: {
                switch (root.appState.phase) {
                case AppState.NewAccount:
                    return newAccountScreen
                case AppState.Login:
                    return loginScreen
                case AppState.Home:
                    return homeScreen
                default:
                    return loadingScreen
                }
            }
        }
    }

    Component {
        id: loadingScreen
        Item {
            BusyIndicator {
                anchors.centerIn: parent
                running: true
            }
        }
    }
    Component {
        id: newAccountScreen
        NewAccountScreen { appState: root.appState }
    }
    Component {
        id: loginScreen
        LoginScreen { appState: root.appState }
    }
    Component {
        id: homeScreen
        HomeScreen {
            appState: root.appState
            controller: root.dictation
            store: root.store
            launcher: root.links
        }
    }

    // A short message at the bottom of the window, over whatever shows there.
    Popup {
        id: shortMessage
        objectName: "shortMessage"
        parent: Overlay.overlay
        property alias text: messageLabel.text
        width: Math.min(parent ? parent.width - 32 : 0, 560)
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? parent.height - height - 16 : 0
        z: 10
        modal: false
        focus: false
        closePolicy: Popup.NoAutoClose
        padding: 14
        leftPadding: 16
        rightPadding: 16
        background: Rectangle {
            radius: 4
            color: "#323232"
        }
        contentItem: Label {
            id: messageLabel
            color: "#ffffff"
            wrapMode: Text.Wrap
        }
        Timer {
            id: messageTimer
            onTriggered: shortMessage.close()
        }

        function show(text) {
            messageLabel.text = text
            // Longer texts (a settings file that cannot be saved) stay up long enough to read.
            messageTimer.interval = Math.max(4000, text.length * 70)
            open()
            messageTimer.restart()
        }
    }
    Connections {
        target: root.appState
        function onMessage(text) { shortMessage.show(text) }
    }
}
