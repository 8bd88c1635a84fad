import QtQuick
import QtQuick.Controls
import QtTest
import Sorvani.Shell

// The compact strip against a fake dictation controller and a fake window.
Item {
    id: scene
    width: 250; height: 120

    TestCase {
        id: testCase
        name: "CompactView"
        when: windowShown

        Component {
            id: fakeController
            QtObject {
                property string status: "Click in a chat box, then press Ctrl + Alt + K (or the mic). Press again to stop."
                property bool recording: false
                property bool converting: false
                property var calls: []
                function toggle() { calls = calls.concat(["toggle"]) }
                function setCompact(on) { calls = calls.concat(["setCompact(" + on + ")"]) }
            }
        }
        Component {
            id: fakeWindow
            QtObject {
                property bool maximizedNow: false
                property var calls: []
                function isMaximized() { calls = calls.concat(["isMaximized"]); return maximizedNow }
                function isFullScreen() { calls = calls.concat(["isFullScreen"]); return false }
                function maximize() { calls = calls.concat(["maximize"]); maximizedNow = true }
                function unmaximize() { calls = calls.concat(["unmaximize"]); maximizedNow = false }
                function startDragging() { calls = calls.concat(["startDragging"]) }
            }
        }
        Component {
            id: viewComponent
            CompactView { width: 250; height: 120 }
        }

        function makeView() {
            const controller = createTemporaryObject(fakeController, testCase)
            const ops = createTemporaryObject(fakeWindow, testCase)
            const view = createTemporaryObject(viewComponent, scene, { windowOps: ops })
            verify(view)
            // Bound the way the root binds the real controller.
            view.statusText = Qt.binding(() => controller.status)
            view.recording = Qt.binding(() => controller.recording)
            view.converting = Qt.binding(() => controller.converting)
            view.toggleRequested.connect(controller.toggle)
            view.fullWindowRequested.connect(() => controller.setCompact(false))
            waitForRendering(view)
            return { view: view, controller: controller, ops: ops }
        }

        function test_layout() {
            const t = makeView()
            const mic = findChild(t.view, "compactMic")
            const status = findChild(t.view, "compactStatus")
            const back = findChild(t.view, "backToFullButton")
            compare(mic.width, 56)
            compare(mic.height, 56)
            const at = item => item.mapToItem(t.view, 0, 0)
            compare(at(mic).x, 6)
            compare(at(mic).y, (120 - 56) / 2)
            compare(at(status).x, 6 + 56 + 8)
            compare(status.font.pixelSize, 11)
            compare(at(back).x + back.width, 250 - 6)
            compare(back.tip, "Back to full window")
            compare(back.iconName, "open-in-full")
            compare(status.text, t.controller.status)
        }

        function test_statusCutToThreeLines_data() {
            return [
                { tag: "English", text: "Listening… press Ctrl + Alt + K or the mic again when you finish. "
                                       + "Pasted. Check it and press Send. (Also copied – Ctrl+V if needed.)" },
                { tag: "Bangla", text: "আমি ভালো আছি তুমি কেমন আছ আমরা সবাই মিলে আজ বিকেলে মিরপুরে যাব "
                                      + "তারপর চা খাব আর গল্প করব অনেকক্ষণ ধরে" },
                { tag: "mixed", text: "Pasted: আমি Mirpur যাব kal sokale, tumi ki ashbe? "
                                     + "Check it and press Send. (Also copied – Ctrl+V if needed.)" },
            ]
        }
        function test_statusCutToThreeLines(data) {
            const t = makeView()
            t.controller.status = data.text
            const status = findChild(t.view, "compactStatus")
            compare(status.text, data.text)
            verify(status.lineCount <= 3, "lines: " + status.lineCount)
            verify(status.truncated, "the rest is cut with an ellipsis")
            verify(status.height <= 120 - 12)
        }

        function test_micToggles() {
            const t = makeView()
            mouseClick(findChild(t.view, "compactMic"))
            compare(t.controller.calls, ["toggle"])
            compare(t.ops.calls, [], "pressing the mic does not move the window")
        }

        function test_micLooks() {
            const t = makeView()
            const mic = findChild(t.view, "compactMic")
            verify(mic.enabled)
            compare(mic.background.color, Qt.color("#D7263D"))
            t.controller.recording = true
            compare(mic.background.color, Qt.color("#DD000000"))
            t.controller.recording = false
            t.controller.converting = true
            verify(!mic.enabled)
            mouseClick(mic)
            compare(t.controller.calls, [], "no press while converting")
        }

        function test_backToFullWindow() {
            const t = makeView()
            mouseClick(findChild(t.view, "backToFullButton"))
            compare(t.controller.calls, ["setCompact(false)"])
        }

        function test_stripMovesAndMaximizes() {
            const t = makeView()
            const status = findChild(t.view, "compactStatus")
            mousePress(status, 5, 5)
            mouseMove(status, 40, 20, -1, Qt.LeftButton)
            mouseRelease(status, 40, 20)
            compare(t.ops.calls, ["isFullScreen", "startDragging"])
            t.ops.calls = []
            mouseDoubleClickSequence(status, 5, 5)
            compare(t.ops.calls, ["isMaximized", "maximize"])
        }
    }
}
