import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material

// The round mic button of the dictation card and the compact view. It shows the controller's
// recording and converting flags and runs `toggle`; while converting it is disabled and spins.
AbstractButton {
    id: button

    // The dictation controller (recording, converting, toggle()).
    property var controller
    property real diameter: 84

    readonly property bool recording: !!controller && controller.recording
    readonly property bool converting: !!controller && controller.converting
    readonly property color restColor: "#D7263D"
    readonly property color recordingColor: "#DD000000"
    readonly property real iconSize: diameter * 0.45

    objectName: "micButton"
    width: diameter
    height: diameter
    implicitWidth: diameter
    implicitHeight: diameter
    padding: 0
    enabled: !converting
    focusPolicy: Qt.NoFocus

    onClicked: if (controller) controller.toggle()

    background: Rectangle {
        objectName: "micBackground"
        radius: width / 2
        color: button.recording ? button.recordingColor : button.restColor
        // The disabled look keeps the colour of the recording flag, dimmed.
        opacity: button.enabled ? (button.pressed ? 0.85 : 1.0) : 0.6
    }

    contentItem: Item {
        IconImage {
            objectName: "micIcon"
            anchors.centerIn: parent
            visible: !button.converting
            source: button.recording ? "qrc:/qt/qml/Sorvani/Engines/icons/stop.svg"
                                     : "qrc:/qt/qml/Sorvani/Engines/icons/mic.svg"
            sourceSize: Qt.size(button.iconSize, button.iconSize)
            width: button.iconSize
            height: button.iconSize
            color: "white"
        }
        BusyIndicator {
            objectName: "micSpinner"
            anchors.centerIn: parent
            visible: button.converting
            running: button.converting
            width: button.iconSize
            height: button.iconSize
            padding: 0
            Material.accent: "white"
        }
    }
}
