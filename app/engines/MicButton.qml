import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import Sorvani.Ui

// The round mic button of the dictation card. It shows the dictation's recording and
// converting flags; a press is `clicked`, which the card passes on. While converting it is
// disabled and shows stepping dots.
AbstractButton {
    id: button

    property real diameter: 84
    property bool recording: false
    property bool converting: false

    readonly property color restColor: Theme.brand
    readonly property color recordingColor: Theme.recording
    readonly property real iconSize: diameter * 0.45

    objectName: "micButton"
    width: diameter
    height: diameter
    implicitWidth: diameter
    implicitHeight: diameter
    padding: 0
    enabled: !converting
    focusPolicy: Qt.NoFocus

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
            sourceSize.width: Math.round(button.iconSize)
            sourceSize.height: Math.round(button.iconSize)
            width: button.iconSize
            height: button.iconSize
            color: Theme.brandForeground
        }
        ConvertingDots {
            objectName: "micSpinner"
            anchors.centerIn: parent
            visible: button.converting
            width: button.iconSize
            height: button.iconSize
            color: Theme.brandForeground
        }
    }
}
