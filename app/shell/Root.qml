import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sorvani.Dictation
import Sorvani.Pages
import Sorvani.Settings
import Sorvani.Shell
import Sorvani.Ui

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
    // The entry that starts Sorvani with the session.
    required property StartupSetting startup
    // The microphone recordings use.
    required property MicrophoneChoice microphones

    // The floating mic replaces everything, title bar included, but only on the home screen.
    readonly property bool compactView: dictation.compact && appState.phase === AppState.Home

    // Texts are shown exactly as written; Material would upper-case button labels.
    font.capitalization: Font.MixedCase
    Material.theme: Material.System
    Material.accent: Theme.brand
    Material.primary: Theme.brand

    Component.onCompleted: appState.start()

    CompactView {
        anchors.fill: parent
        visible: root.compactView
        statusText: root.dictation.status
        recording: root.dictation.recording
        converting: root.dictation.converting
        windowOps: root.chrome
        onToggleRequested: root.dictation.toggle()
        onFullWindowRequested: root.dictation.setCompact(false)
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
            sourceComponent: loadingScreen

            // The screens get the run's objects as they are made. A component declared here
            // for them could not see the root's properties, and the bound components that
            // could do not work with a Loader in this Qt version.
            readonly property int phase: root.appState.phase
            property int shownPhase: AppState.Loading
            onPhaseChanged: show()
            Component.onCompleted: show()

            function show() {
                if (phase === shownPhase)
                    return
                shownPhase = phase
                const screens = "qrc:/qt/qml/Sorvani/"
                switch (phase) {
                case AppState.NewAccount:
                    setSource(screens + "Account/NewAccountScreen.qml", { appState: root.appState })
                    break
                case AppState.Login:
                    setSource(screens + "Account/LoginScreen.qml", { appState: root.appState })
                    break
                case AppState.Home:
                    setSource(screens + "Shell/HomeScreen.qml", {
                        appState: root.appState,
                        controller: root.dictation,
                        store: root.store,
                        launcher: root.links,
                        startup: root.startup,
                        microphones: root.microphones
                    })
                    break
                default:
                    sourceComponent = loadingScreen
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
            color: Theme.messageBackground
        }
        contentItem: Label {
            id: messageLabel
            color: Theme.messageText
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
