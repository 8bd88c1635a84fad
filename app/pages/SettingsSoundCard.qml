import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sorvani.Ui
import Sorvani.Dictation

// "Sound cues": a short sound when the microphone starts and stops listening. Off unless the
// user turns it on; the switch is stored at once.
SectionCard {
    id: card

    // The preferences store; the switch reads and writes through `choice`.
    required property var store
    // SoundCueChoice in the program; a fake with `enabled`, `saveError` and setEnabled(on) in
    // tests.
    property var choice: SoundCueChoice { store: card.store }

    objectName: "soundCard"
    title: "Sound cues"
    icon: "qrc:/qt/qml/Sorvani/Pages/icons/volume.svg"

    Switch {
        objectName: "soundCuesSwitch"
        text: "Play a sound when recording starts and stops"
        checked: card.choice.enabled
        Layout.fillWidth: true
        onToggled: {
            card.choice.setEnabled(checked)
            // Back to what is stored, whatever the click did to the switch itself.
            checked = Qt.binding(function() { return card.choice.enabled })
        }
    }
    Label {
        text: "Two rising notes: the microphone is on – start speaking, your first word is recorded. Two falling notes: recording has stopped and your words are being typed."
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    Label {
        objectName: "soundCuesError"
        visible: text !== ""
        text: card.choice.saveError
        color: card.Material.color(Material.Red)
        font.pixelSize: Theme.captionSize
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
}
