import QtQuick
import QtQuick.Controls
import QtTest
import Sorvani.Pages
import "textsearch.js" as TextSearch

// The sound cue card over a fake switch state that stores like the real one: the switch shows
// what is stored, a click stores the other value, a refused write shows its reason and the
// switch follows what the store holds.
Item {
    id: root
    width: 480; height: 400

    TestCase {
        name: "SettingsSoundCard"
        when: windowShown

        Component {
            id: fakeChoice
            QtObject {
                property bool enabled: false
                property string saveError: ""
                property string refuse: ""
                property var writes: []
                function setEnabled(on) {
                    writes = writes.concat([on])
                    // A refused write keeps the new value in memory, as the store does.
                    enabled = on
                    saveError = refuse
                }
            }
        }

        Component {
            id: cardComponent
            SettingsSoundCard { width: 440; store: null }
        }

        function make(enabled) {
            const choice = createTemporaryObject(fakeChoice, root, { enabled: enabled })
            const card = createTemporaryObject(cardComponent, root, { choice: choice })
            verify(card)
            return { choice: choice, card: card, toggle: findChild(card, "soundCuesSwitch") }
        }

        function test_showsStored_data() {
            return [ { tag: "off", enabled: false }, { tag: "on", enabled: true } ]
        }

        function test_showsStored(data) {
            const made = make(data.enabled)
            compare(made.toggle.checked, data.enabled)
            compare(made.toggle.text, "Play a sound when recording starts and stops")
            verify(TextSearch.findText(made.card, "Two rising notes: the microphone is on – start speaking, your first word is recorded. Two falling notes: recording has stopped and your words are being typed."))
            verify(!findChild(made.card, "soundCuesError").visible)
        }

        function test_clickStores() {
            const made = make(false)
            mouseClick(made.toggle)
            compare(made.choice.writes, [true])
            verify(made.toggle.checked)
            mouseClick(made.toggle)
            compare(made.choice.writes, [true, false])
            verify(!made.toggle.checked)
            // Stored from elsewhere: the switch follows.
            made.choice.enabled = true
            verify(made.toggle.checked)
        }

        function test_refusedWrite() {
            const made = make(false)
            made.choice.refuse = "Not saved: Sorvani cannot save its settings file (disk full)."
            mouseClick(made.toggle)
            const error = findChild(made.card, "soundCuesError")
            verify(error.visible)
            compare(error.text, made.choice.refuse)
            verify(made.toggle.checked)
        }
    }
}
