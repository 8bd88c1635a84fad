import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Sorvani.Pages

// The shortcut card: what it shows, a combination recorded from the keys pressed (modifiers
// alone wait, Escape cancels), the refusal shown in red, reset and the hold-to-talk switch.
Item {
    id: root
    width: 480; height: 520

    TestCase {
        id: testCase
        name: "SettingsShortcutCard"
        when: windowShown

        Component {
            id: fakeDictation
            QtObject {
                property string shortcutText: "Ctrl + Alt + K"
                property bool holdToTalk: false
                property string refusal: ""
                property var calls: []
                function readShortcutKeys(key, modifiers) {
                    if (key === Qt.Key_Control || key === Qt.Key_Alt)
                        return { waiting: true }
                    if (key === Qt.Key_J && modifiers === (Qt.ControlModifier | Qt.AltModifier))
                        return { shortcut: "Ctrl+Alt+J" }
                    return { error: "Use a letter, a digit or F1 to F12 as the key." }
                }
                function changeShortcut(text) {
                    calls = calls.concat(["change " + text])
                    if (!refusal)
                        shortcutText = "Ctrl + Alt + J"
                    return refusal
                }
                function resetShortcut() {
                    calls = calls.concat(["reset"])
                    shortcutText = "Ctrl + Alt + K"
                    return ""
                }
                function setHoldToTalk(on) {
                    calls = calls.concat(["hold " + on])
                    holdToTalk = on
                    return ""
                }
            }
        }
        Component {
            id: cardComponent
            SettingsShortcutCard { width: root.width }
        }

        function make(properties) {
            const dictation = createTemporaryObject(fakeDictation, root, properties || {})
            const card = createTemporaryObject(cardComponent, root, { dictation: dictation })
            verify(card)
            waitForRendering(card)
            return { dictation: dictation, card: card }
        }

        function shown(card) { return findChild(card, "shortcutText").text }
        function error(card) {
            const label = findChild(card, "shortcutError")
            return label.visible ? label.text : ""
        }
        function startRecording(card) {
            mouseClick(findChild(card, "changeShortcutButton"))
            tryVerify(() => findChild(card, "shortcutCapture").activeFocus)
            compare(shown(card), "Press the keys you want… (Esc cancels)")
        }

        function test_recordsTheKeysPressed_data() {
            return [
                { tag: "a free combination", refusal: "", calls: ["change Ctrl+Alt+J"],
                  shows: "Ctrl + Alt + J", error: "" },
                { tag: "a combination another program holds",
                  refusal: "Ctrl + Alt + J is used by another program. Choose another shortcut; yours stays.",
                  calls: ["change Ctrl+Alt+J"], shows: "Ctrl + Alt + K",
                  error: "Ctrl + Alt + J is used by another program. Choose another shortcut; yours stays." },
            ]
        }
        function test_recordsTheKeysPressed(data) {
            const made = make({ refusal: data.refusal })
            compare(shown(made.card), "Ctrl + Alt + K")
            startRecording(made.card)
            keyPress(Qt.Key_Control, Qt.ControlModifier)
            keyPress(Qt.Key_Alt, Qt.ControlModifier | Qt.AltModifier)
            compare(made.dictation.calls, [])
            keyClick(Qt.Key_J, Qt.ControlModifier | Qt.AltModifier)
            keyRelease(Qt.Key_Alt, Qt.ControlModifier)
            keyRelease(Qt.Key_Control)
            compare(made.dictation.calls, data.calls)
            compare(shown(made.card), data.shows)
            compare(error(made.card), data.error)
            if (data.error)
                compare(findChild(made.card, "shortcutError").color,
                        made.card.Material.color(Material.Red))
            verify(findChild(made.card, "changeShortcutButton").enabled)
        }

        function test_aKeyThatCannotBeAShortcutIsExplained() {
            const made = make()
            startRecording(made.card)
            keyClick(Qt.Key_Space, Qt.ControlModifier)
            compare(made.dictation.calls, [])
            compare(error(made.card), "Use a letter, a digit or F1 to F12 as the key.")
            compare(shown(made.card), "Ctrl + Alt + K")
            // A new attempt clears it.
            startRecording(made.card)
            compare(error(made.card), "")
        }

        function test_escapeCancels() {
            const made = make()
            startRecording(made.card)
            keyClick(Qt.Key_Escape)
            compare(shown(made.card), "Ctrl + Alt + K")
            compare(made.dictation.calls, [])
            // Keys after the cancel are no recording.
            keyClick(Qt.Key_J, Qt.ControlModifier | Qt.AltModifier)
            compare(made.dictation.calls, [])
        }

        function test_resetAndHoldToTalk() {
            const made = make({ shortcutText: "Alt + 1" })
            mouseClick(findChild(made.card, "resetShortcutButton"))
            compare(shown(made.card), "Ctrl + Alt + K")
            const hold = findChild(made.card, "holdToTalkSwitch")
            verify(!hold.checked)
            mouseClick(hold)
            compare(made.dictation.calls, ["reset", "hold true"])
            verify(hold.checked)
            mouseClick(hold)
            compare(made.dictation.calls, ["reset", "hold true", "hold false"])
            verify(!hold.checked)
        }
    }
}
