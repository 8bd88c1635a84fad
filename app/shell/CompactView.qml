import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sorvani.Ui

// The floating strip of compact mode: the mic button, the status line and the way back to
// the full window. The whole strip moves the window.
Rectangle {
    id: view

    // The dictation's status line, and whether it records or converts; the root binds them.
    property string statusText
    property bool recording: false
    property bool converting: false
    // The window operations (minimize(), maximize(), unmaximize(), isMaximized(),
    // isFullScreen(), startDragging()): WindowChrome in the program, a recording fake in tests,
    // which is why the property is not typed.
    property var windowOps: null

    // The mic was pressed: record, or stop and convert.
    signal toggleRequested()
    // "Back to full window" was pressed.
    signal fullWindowRequested()

    color: Material.background
    implicitWidth: 250
    implicitHeight: 120

    WindowDragArea {
        objectName: "compactDragArea"
        anchors.fill: parent
        windowOps: view.windowOps
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 0

        CompactMicButton {
            objectName: "compactMic"
            Layout.alignment: Qt.AlignVCenter
            diameter: 56
            recording: view.recording
            converting: view.converting
            onClicked: view.toggleRequested()
        }
        Item { Layout.preferredWidth: 8 }
        Label {
            objectName: "compactStatus"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: view.statusText
            font.pixelSize: Theme.tinyTextSize
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
        ChromeIconButton {
            objectName: "backToFullButton"
            Layout.alignment: Qt.AlignVCenter
            iconName: "open-in-full"
            iconColor: Theme.brand
            tip: "Back to full window"
            onClicked: view.fullWindowRequested()
        }
    }
}
