import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sorvani.Ui
import Sorvani.Pages

// "Keyboard shortcut": the combination that starts and stops dictation from any program, a way
// to record another one (pressed in this window; Escape cancels), the way back to
// Ctrl+Alt+K, and hold to talk. The dictation controller registers and stores each change; the
// card keeps only whether it is recording and the last error.
SectionCard {
    id: card

    // The dictation controller: shortcutText, holdToTalk, readShortcutKeys(key, modifiers),
    // changeShortcut(text), resetShortcut() and setHoldToTalk(on), the last three returning an
    // error text, empty on success. A fake in tests.
    required property var dictation
    property bool recordingKeys: false
    property string error

    objectName: "shortcutCard"
    title: "Keyboard shortcut"
    icon: "qrc:/qt/qml/Sorvani/Pages/icons/keyboard.svg"

    function startRecording() {
        card.error = ""
        card.recordingKeys = true
        capture.forceActiveFocus()
    }

    function stopRecording() {
        card.recordingKeys = false
    }

    // One key event while recording; modifiers alone wait for the key.
    function keyPressed(key, modifiers) {
        if (key === Qt.Key_Escape && modifiers === Qt.NoModifier) {
            stopRecording()
            return
        }
        const recorded = card.dictation.readShortcutKeys(key, modifiers)
        if (recorded.waiting)
            return
        stopRecording()
        card.error = recorded.error ? recorded.error
                                    : card.dictation.changeShortcut(recorded.shortcut)
    }

    Label {
        text: "Starts and stops dictation from any program."
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }

    RowLayout {
        spacing: 8
        Layout.fillWidth: true

        Label {
            objectName: "shortcutText"
            text: card.recordingKeys ? "Press the keys you want… (Esc cancels)"
                                     : card.dictation.shortcutText
            font.pixelSize: card.recordingKeys ? Theme.menuTextSize : Theme.subtitleSize
            font.weight: card.recordingKeys ? Font.Normal : Font.DemiBold
            color: card.recordingKeys ? card.Material.accent : card.Material.foreground
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Button {
            objectName: "changeShortcutButton"
            text: "Change"
            enabled: !card.recordingKeys
            onClicked: card.startRecording()
        }
        // Takes the keys while recording; holds the keyboard so that no other program's
        // shortcut swallows the combination.
        KeyCapture {
            id: capture
            objectName: "shortcutCapture"
            capturing: card.recordingKeys && activeFocus
            implicitWidth: 0
            implicitHeight: 0
            Keys.onPressed: (event) => {
                event.accepted = true
                if (card.recordingKeys)
                    card.keyPressed(event.key, event.modifiers)
            }
            onActiveFocusChanged: {
                if (!activeFocus && card.recordingKeys)
                    card.stopRecording()
            }
        }
    }

    Button {
        objectName: "resetShortcutButton"
        text: "Reset to Ctrl+Alt+K"
        flat: true
        enabled: !card.recordingKeys
        onClicked: card.error = card.dictation.resetShortcut()
    }

    Switch {
        objectName: "holdToTalkSwitch"
        text: "Hold to talk"
        checked: card.dictation.holdToTalk
        Layout.fillWidth: true
        onToggled: {
            card.error = card.dictation.setHoldToTalk(checked)
            // Back to what the controller holds, whatever the click did to the switch itself.
            checked = Qt.binding(function() { return card.dictation.holdToTalk })
        }
    }
    Label {
        text: card.dictation.holdToTalk
              ? "Recording runs while you hold the shortcut down and stops when you let go."
              : "Press the shortcut once to start recording and again to stop."
        color: card.Material.secondaryTextColor
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }

    Label {
        objectName: "shortcutError"
        visible: text !== ""
        text: card.error
        color: card.Material.color(Material.Red)
        font.pixelSize: Theme.captionSize
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
}
