import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sorvani.Ui

// "Microphone": which input recordings use. The default microphone unless the user picks
// one; the list follows microphones as they are plugged in and out.
SectionCard {
    id: card

    // MicrophoneChoice in the program; a fake with `names`, `currentIndex`, `notice`,
    // `saveError`, choose(index) and refresh() in tests.
    required property var microphones

    objectName: "microphoneCard"
    title: "Microphone"
    icon: "qrc:/qt/qml/Sorvani/Engines/icons/mic.svg"

    Component.onCompleted: card.microphones.refresh()

    ComboBox {
        objectName: "microphoneBox"
        model: card.microphones.names
        currentIndex: card.microphones.currentIndex
        Accessible.name: "Microphone"
        Layout.fillWidth: true
        onActivated: function(index) {
            card.microphones.choose(index)
            // Back to what is in use, whatever the click did to the box itself.
            currentIndex = Qt.binding(function() { return card.microphones.currentIndex })
        }
    }
    Label {
        objectName: "microphoneNotice"
        visible: text !== ""
        text: card.microphones.notice
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    Label {
        objectName: "microphoneError"
        visible: text !== ""
        text: card.microphones.saveError
        color: card.Material.color(Material.Red)
        font.pixelSize: Theme.captionSize
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
}
