import QtQuick
import QtQuick.Controls
import QtTest
import Sorvani.Pages

// The menu bar: three entries sharing the width with labels that shrink instead of wrapping,
// the account menu after them, and pages that open over the home screen and come back.
Item {
    id: scene
    width: 480; height: 760

    TestCase {
        id: testCase
        name: "HomeMenuBar"
        when: windowShown

        Component {
            id: homeComponent
            StackView {
                id: stack
                width: scene.width
                height: scene.height
                property alias bar: menuBar
                property alias field: field
                initialItem: Item {
                    objectName: "home"
                    HomeMenuBar {
                        id: menuBar
                        width: parent.width
                        stackView: stack
                        accountMenu: Component {
                            ToolButton { objectName: "fakeAccountMenu"; text: "A" }
                        }
                    }
                    TextField { id: field; y: 100; width: 200; text: "typed before" }
                }
            }
        }
        Component {
            id: barComponent
            HomeMenuBar {}
        }

        SignalSpy { id: aboutSpy; signalName: "aboutRequested" }

        function test_entries() {
            const bar = createTemporaryObject(barComponent, scene, { width: 480 })
            waitForRendering(bar)
            const names = ["aboutEntry", "howToUseEntry", "contactEntry"]
            const entries = names.map(name => findChild(bar, name))
            compare(entries.map(e => e.text), ["About", "How to Use", "Contact"])
            compare(entries.map(e => e.iconName), ["info", "help", "mail"])
            compare(entries[0].mapToItem(bar, 0, 0).x, 4)
            compare(entries[2].mapToItem(bar, 0, 0).x + entries[2].width, 480 - 4,
                    "no account menu given: the entries take the whole row")
            for (const e of entries) {
                fuzzyCompare(e.width, entries[0].width, 1, e.text + " has an equal share")
                compare(e.topPadding, 10)
                compare(e.leftPadding, 4)
            }
            aboutSpy.target = bar
            mouseClick(entries[0])
            compare(aboutSpy.count, 1)
        }

        // Bengali-free labels, but the narrowest window the minimum size allows and narrower.
        function test_labelsShrinkInsteadOfWrapping_data() {
            return [
                { tag: "default window", width: 480, shrunk: false },
                { tag: "minimum window", width: 380, shrunk: false },
                { tag: "compact window", width: 250, shrunk: true },
                { tag: "very narrow", width: 150, shrunk: true },
            ]
        }
        function test_labelsShrinkInsteadOfWrapping(data) {
            const bar = createTemporaryObject(barComponent, scene, { width: data.width })
            waitForRendering(bar)
            const entries = ["aboutEntry", "howToUseEntry", "contactEntry"].map(n => findChild(bar, n))
            const height = entries[0].height
            let anyShrunk = false
            for (const e of entries) {
                const label = findChild(e, "menuLabel")
                compare(label.lineCount, 1, e.text + " stays on one line")
                verify(label.contentWidth <= label.width + 0.5,
                       e.text + " fits: " + label.contentWidth + " <= " + label.width)
                const right = label.mapToItem(e, label.width, 0).x
                verify(right <= e.width - e.rightPadding + 0.5, e.text + " stays inside its entry")
                compare(e.height, height)
                if (label.width < label.implicitWidth - 0.5)
                    anyShrunk = true
            }
            compare(anyShrunk, data.shrunk)
        }

        function test_accountMenuComesLast() {
            const home = createTemporaryObject(homeComponent, scene)
            waitForRendering(home)
            const account = home.bar.accountMenuItem
            verify(account)
            compare(account.objectName, "fakeAccountMenu")
            const contact = findChild(home.bar, "contactEntry")
            verify(account.mapToItem(home.bar, 0, 0).x >= contact.mapToItem(home.bar, 0, 0).x + contact.width)
            compare(account.mapToItem(home.bar, 0, 0).x + account.width, home.bar.width - 4)
        }

        function test_pagesOpenAndReturn_data() {
            return [
                { tag: "About", entry: "aboutEntry", title: "About" },
                { tag: "How to Use", entry: "howToUseEntry", title: "How to Use" },
                { tag: "Contact", entry: "contactEntry", title: "Contact" },
            ]
        }
        function test_pagesOpenAndReturn(data) {
            const home = createTemporaryObject(homeComponent, scene)
            waitForRendering(home)
            home.field.text = "state of the home screen"
            mouseClick(findChild(home.bar, data.entry))
            compare(home.depth, 2)
            const page = home.currentItem
            compare(page.title, data.title)
            tryCompare(home, "busy", false)
            compare(page.width, home.width, "a full page")
            compare(page.height, home.height)

            mouseClick(page.backButton)
            tryCompare(home, "busy", false)
            compare(home.depth, 1)
            compare(home.currentItem.objectName, "home")
            compare(home.field.text, "state of the home screen")
        }
    }
}
