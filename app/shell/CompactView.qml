import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The floating strip of compact mode: the mic button, the status line and the way back to
// the full window. The whole strip moves the window.
Rectangle {
    id: view

    // The dictation controller: its status line, recording and converting state, toggle() and
    // setCompact(bool).
    property QtObject controller
    // The window operations: WindowChrome in the program, a fake in tests.
    property QtObject windowOps: null

    readonly property string statusText: controller ? controller.status : ""
    readonly property bool recording: controller ? !!controller.recording : false
    readonly property bool converting: controller ? !!controller.converting : false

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
            onClicked: view.controller.toggle()
        }
        Item { Layout.preferredWidth: 8 }
        Label {
            objectName: "compactStatus"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: view.statusText
            font.pixelSize: 11
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
        ChromeIconButton {
            objectName: "backToFullButton"
            Layout.alignment: Qt.AlignVCenter
            iconName: "open-in-full"
            iconColor: "#D7263D"
            tip: "Back to full window"
            onClicked: view.controller.setCompact(false)
        }
    }
}
