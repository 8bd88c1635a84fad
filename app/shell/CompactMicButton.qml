import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Sorvani.Ui

// The round mic button of the compact view: brand red at rest with a mic, near-black with a
// stop square while recording, disabled with stepping dots while converting.
AbstractButton {
    id: button

    property real diameter: 56
    property bool recording: false
    property bool converting: false

    implicitWidth: diameter
    implicitHeight: diameter
    enabled: !converting
    Accessible.name: recording ? "Stop" : "Mic"

    background: Rectangle {
        radius: width / 2
        color: button.recording ? Theme.recording : Theme.brand
        opacity: button.enabled ? 1 : 0.75
    }

    contentItem: Item {
        VectorIcon {
            anchors.centerIn: parent
            visible: !button.converting
            name: button.recording ? "stop" : "mic"
            color: Theme.brandForeground
            size: button.diameter * 0.45
        }
        ConvertingDots {
            objectName: "compactSpinner"
            anchors.centerIn: parent
            visible: button.converting
            width: button.diameter * 0.6
            height: width
            color: Theme.brandForeground
        }
    }
}
