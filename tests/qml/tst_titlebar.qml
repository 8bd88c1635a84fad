import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Sorvani.Shell

// The own title bar against a fake window: Min, the Max icon following the real window,
// dragging, double clicks and the close confirmation.
Item {
    id: scene
    width: 480; height: 400
    Material.accent: "#123456"
    Material.theme: Material.Dark

    TestCase {
        id: testCase
        name: "TitleBar"
        when: windowShown

        // Answers like the window manager and records every call in order.
        Component {
            id: fakeWindow
            QtObject {
                property bool maximizedNow: false
                property bool fullScreenNow: false
                property bool failing: false
                property var calls: []
                function record(call) {
                    calls = calls.concat([call])
                    if (failing)
                        throw new Error("window manager failed")
                }
                function isMaximized() { record("isMaximized"); return maximizedNow }
                function isFullScreen() { record("isFullScreen"); return fullScreenNow }
                // The real test window follows, as the program's window would.
                function maximize() { record("maximize"); maximizedNow = true; scene.Window.window.showMaximized() }
                function unmaximize() { record("unmaximize"); maximizedNow = false; scene.Window.window.showNormal() }
                function minimize() { record("minimize") }
                function startDragging() { record("startDragging") }
            }
        }

        Component {
            id: barComponent
            TitleBar { width: scene.width }
        }

        SignalSpy { id: closeSpy; signalName: "closeConfirmed" }

        function makeBar() {
            const ops = createTemporaryObject(fakeWindow, testCase)
            const bar = createTemporaryObject(barComponent, scene, { windowOps: ops })
            verify(bar)
            waitForRendering(bar)
            closeSpy.clear()
            closeSpy.target = bar
            return { bar: bar, ops: ops, max: findChild(bar, "maxButton") }
        }

        function test_layoutAndTexts() {
            const t = makeBar()
            compare(t.bar.color, Qt.color("#D7263D"))
            const title = findChild(t.bar, "title")
            compare(title.text, "সরভানি · Sorvani")
            compare(title.color, Qt.color("white"))
            compare(title.font.pixelSize, 16)
            compare(title.font.weight, 600)
            const icon = findChild(t.bar, "titleIcon")
            compare(icon.width, 28)
            compare(icon.radius, 6)
            const left = item => item.mapToItem(t.bar, 0, 0).x
            compare(left(icon), 12)
            compare(icon.mapToItem(t.bar, 0, 0).y, (t.bar.height - 28) / 2)
            // Title between the icon (with its gap of 10) and the buttons on the right.
            compare(left(title), 12 + 28 + 10)
            const close = findChild(t.bar, "closeButton")
            compare(left(close) + close.width, t.bar.width - 4)
            verify(left(findChild(t.bar, "minButton")) < left(t.max))
            verify(left(t.max) < left(close))
            compare(findChild(t.bar, "minButton").tip, "Min")
            compare(t.max.tip, "Max")
            compare(close.tip, "Close")
        }

        function test_minimize() {
            const t = makeBar()
            mouseClick(findChild(t.bar, "minButton"))
            compare(t.ops.calls, ["minimize"])
        }

        function cleanup() {
            scene.Window.window.showNormal()
            tryCompare(scene.Window.window, "visibility", Window.Windowed)
        }

        function test_maxIconSequence() {
            const t = makeBar()
            compare(t.max.iconName, "square")

            mouseClick(t.max)
            compare(t.ops.calls, ["isMaximized", "maximize"])
            verify(t.ops.maximizedNow)
            tryCompare(t.max, "iconName", "fullscreen-exit")

            mouseClick(t.max)
            compare(t.ops.calls, ["isMaximized", "maximize", "isMaximized", "unmaximize"])
            verify(!t.ops.maximizedNow)
            tryCompare(t.max, "iconName", "square")
        }

        // The icon shows the window's state, however it came about: a double click on the
        // bar, or the window changed from outside, as on the way back from the floating mic.
        function test_maxIconFollowsTheWindow() {
            const t = makeBar()
            mouseDoubleClickSequence(t.bar, 200, t.bar.height / 2)
            verify(t.ops.maximizedNow)
            tryCompare(t.max, "iconName", "fullscreen-exit")
            mouseDoubleClickSequence(t.bar, 200, t.bar.height / 2)
            verify(!t.ops.maximizedNow)
            tryCompare(t.max, "iconName", "square")

            scene.Window.window.showMaximized()
            tryCompare(t.max, "iconName", "fullscreen-exit")
            scene.Window.window.showNormal()
            tryCompare(t.max, "iconName", "square")
        }

        // A failing window call ends the press: the flag is not flipped.
        function test_failingMaxKeepsIcon() {
            const t = makeBar()
            t.ops.failing = true
            ignoreWarning(/window manager failed/)
            mouseClick(t.max)
            compare(t.max.iconName, "square")
            compare(t.ops.calls, ["isMaximized"])
        }

        function test_dragStartsOnMoveOnly() {
            const t = makeBar()
            const y = t.bar.height / 2
            mousePress(t.bar, 200, y)
            mouseRelease(t.bar, 200, y)
            compare(t.ops.calls, [], "a click without moving does not drag")

            mousePress(t.bar, 200, y)
            mouseMove(t.bar, 230, y + 5, -1, Qt.LeftButton)
            mouseMove(t.bar, 260, y + 5, -1, Qt.LeftButton)
            mouseRelease(t.bar, 260, y + 5)
            compare(t.ops.calls, ["isFullScreen", "startDragging"], "one drag per press")
        }

        function test_noDragWhileFullScreen() {
            const t = makeBar()
            t.ops.fullScreenNow = true
            const y = t.bar.height / 2
            mousePress(t.bar, 200, y)
            mouseMove(t.bar, 240, y, -1, Qt.LeftButton)
            mouseRelease(t.bar, 240, y)
            compare(t.ops.calls, ["isFullScreen"])
        }

        function test_buttonPressesDoNotDrag() {
            const t = makeBar()
            const min = findChild(t.bar, "minButton")
            mousePress(min)
            mouseMove(min, min.width / 2 + 30, min.height / 2, -1, Qt.LeftButton)
            mouseRelease(min, min.width / 2 + 30, min.height / 2)
            verify(t.ops.calls.indexOf("startDragging") < 0)
        }

        function openConfirmation(t) {
            const dialog = t.bar.closeConfirmation
            mouseClick(findChild(t.bar, "closeButton"))
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function test_confirmationTexts() {
            const t = makeBar()
            const dialog = openConfirmation(t)
            compare(dialog.title, "Close Sorvani?")
            compare(dialog.modal, true)
            compare(dialog.contentItem.text,
                    "Voice-to-text will stop in all chat apps until you open Sorvani again.")
            compare(dialog.cancelButton.text, "Cancel")
            compare(dialog.closeAppButton.text, "Close app")
            verify(dialog.closeAppButton.highlighted, "Close app is the emphasised button")
            verify(!dialog.cancelButton.highlighted)
            compare(dialog.closeAppButton.font.capitalization, Font.MixedCase,
                    "shown as written, not upper-cased")
            // The dialog follows the surroundings' style although it is drawn in the overlay.
            compare(dialog.Material.accent, Qt.color("#123456"))
            compare(dialog.Material.theme, Material.Dark)
            compare(t.ops.calls, [], "opening the confirmation does not touch the window")
        }

        // Every way of leaving the dialog except "Close app" keeps the application running.
        function test_dismissalsCountAsNo_data() {
            return [
                { tag: "Cancel", how: "cancel" },
                { tag: "click outside", how: "outside" },
                { tag: "Escape", how: "escape" },
            ]
        }
        function test_dismissalsCountAsNo(data) {
            const t = makeBar()
            const dialog = openConfirmation(t)
            if (data.how === "cancel")
                mouseClick(dialog.cancelButton)
            else if (data.how === "outside")
                mouseClick(scene, 10, scene.height - 10)
            else
                keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            compare(closeSpy.count, 0)
            compare(t.ops.calls, [])

            // The dialog can be opened again afterwards and still asks.
            openConfirmation(t)
            mouseClick(dialog.closeAppButton)
            tryCompare(dialog, "visible", false)
            compare(closeSpy.count, 1)
        }

        function test_closeAppConfirms() {
            const t = makeBar()
            const dialog = openConfirmation(t)
            mouseClick(dialog.closeAppButton)
            compare(closeSpy.count, 1)
            tryCompare(dialog, "visible", false)
        }
    }
}
