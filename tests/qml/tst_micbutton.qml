import QtQuick
import QtTest
import Sorvani.Engines

// The mic button's look and press in each dictation phase, at both diameters.
Item {
    id: root
    width: 200; height: 200

    TestCase {
        id: testCase
        name: "MicButton"
        when: windowShown
        width: 200; height: 200

        Component {
            id: fakeController
            QtObject {
                property bool recording: false
                property bool converting: false
                property int toggles: 0
                function toggle() { toggles += 1 }
            }
        }

        Component {
            id: buttonComponent
            MicButton {}
        }

        function make(recording, converting, diameter) {
            const controller = createTemporaryObject(fakeController, root,
                                                     { recording: recording, converting: converting })
            const button = createTemporaryObject(buttonComponent, root, { diameter: diameter })
            verify(button)
            // Bound the way the dictation card binds it.
            button.recording = Qt.binding(() => controller.recording)
            button.converting = Qt.binding(() => controller.converting)
            button.clicked.connect(controller.toggle)
            return { controller: controller, button: button }
        }

        function test_look_data() {
            return [
                { tag: "idle on the card", recording: false, converting: false, diameter: 84,
                  colour: "#D7263D", icon: "mic.svg", spinner: false, presses: 1 },
                { tag: "recording on the card", recording: true, converting: false, diameter: 84,
                  colour: "#DD000000", icon: "stop.svg", spinner: false, presses: 1 },
                { tag: "converting on the card", recording: false, converting: true, diameter: 84,
                  colour: "#D7263D", icon: "", spinner: true, presses: 0 },
                { tag: "idle in compact mode", recording: false, converting: false, diameter: 56,
                  colour: "#D7263D", icon: "mic.svg", spinner: false, presses: 1 },
                { tag: "recording in compact mode", recording: true, converting: false, diameter: 56,
                  colour: "#DD000000", icon: "stop.svg", spinner: false, presses: 1 },
                { tag: "converting in compact mode", recording: false, converting: true, diameter: 56,
                  colour: "#D7263D", icon: "", spinner: true, presses: 0 }
            ]
        }

        function test_look(data) {
            const made = make(data.recording, data.converting, data.diameter)
            const button = made.button
            compare(button.width, data.diameter)
            compare(button.height, data.diameter)

            const background = findChild(button, "micBackground")
            verify(Qt.colorEqual(background.color, data.colour),
                   "colour " + background.color + ", expected " + data.colour)
            compare(background.radius, data.diameter / 2)

            const icon = findChild(button, "micIcon")
            const spinner = findChild(button, "micSpinner")
            compare(spinner.visible, data.spinner)
            compare(icon.visible, !data.spinner)
            compare(button.enabled, !data.converting)
            if (data.icon !== "")
                verify(String(icon.source).endsWith(data.icon), String(icon.source))
            const expectedIcon = data.diameter * 0.45
            fuzzyCompare(icon.width, expectedIcon, 0.001)
            fuzzyCompare(spinner.width, expectedIcon, 0.001)

            mouseClick(button)
            compare(made.controller.toggles, data.presses)
        }

        // While converting the colour follows the recording flag, but the button stays disabled.
        function test_convertingKeepsRecordingColour() {
            const made = make(true, true, 84)
            verify(Qt.colorEqual(findChild(made.button, "micBackground").color, "#DD000000"))
            verify(!made.button.enabled)
            mouseClick(made.button)
            compare(made.controller.toggles, 0)
        }

        // The button follows the flags as they change: listening, converting, idle again.
        function test_followsController() {
            const made = make(false, false, 84)
            const icon = findChild(made.button, "micIcon")
            made.controller.recording = true
            verify(String(icon.source).endsWith("stop.svg"))
            made.controller.recording = false
            made.controller.converting = true
            verify(findChild(made.button, "micSpinner").visible)
            verify(!made.button.enabled)
            made.controller.converting = false
            verify(made.button.enabled)
            verify(String(icon.source).endsWith("mic.svg"))
            verify(icon.visible)
        }
    }
}
