import QtQuick
import QtQuick.Controls
import QtTest
import Sorvani.Account

// The account menu: its entries, logging out, asking for the settings, and the change page
// over the window.
Item {
    id: stage
    width: 480; height: 760

    TestCase {
        id: test
        name: "AccountMenu"
        when: windowShown

        Component { id: fakeState; FakeAccountState {} }
        Component { id: spy; SignalSpy { signalName: "settingsRequested" } }
        Component {
            id: menuComponent
            AccountMenu { x: 400; y: 8 }
        }

        property var state
        property var button

        function init() {
            state = createTemporaryObject(fakeState, test)
            button = createTemporaryObject(menuComponent, stage, { appState: state })
            waitForRendering(button)
        }

        function openMenu() {
            mouseClick(button)
            const menu = findChild(button, "menu")
            tryCompare(menu, "opened", true)
            return menu
        }

        function test_buttonAndEntries() {
            compare(button.ToolTip.text, "Account")
            verify(String(button.icon.source).endsWith("icons/account-circle.svg"))
            const menu = openMenu()
            const entries = [["Change user name / password", "account"], ["Log out", "logout"],
                             ["Settings", "settings"]]
            compare(menu.count, entries.length)
            for (let i = 0; i < entries.length; ++i) {
                compare(menu.itemAt(i).text, entries[i][0])
                compare(menu.itemAt(i).value, entries[i][1])
                compare(menu.itemAt(i).height, 48)
            }
        }

        function test_logOut() {
            const menu = openMenu()
            mouseClick(menu.itemAt(1))
            compare(state.loggedOut, 1)
            tryCompare(menu, "visible", false)
        }

        function test_settingsAreAskedFor() {
            const asked = createTemporaryObject(spy, test, { target: button })
            const menu = openMenu()
            mouseClick(menu.itemAt(2))
            compare(asked.count, 1)
            compare(state.loggedOut, 0)
            tryCompare(menu, "visible", false)
        }

        function test_changeOpensAnEmptyPageOverTheWindow() {
            const menu = openMenu()
            mouseClick(menu.itemAt(0))
            const popup = findChild(button, "changeLoginPopup")
            tryCompare(popup, "opened", true)
            compare(popup.width, stage.width)
            compare(popup.height, stage.height)
            compare(findChild(popup.page, "currentPassword").text, "")
            compare(findChild(popup.page, "newUserName").text, "sv_AB2345")
            keyClick(Qt.Key_Escape)
            tryCompare(popup, "visible", false)
            compare(state.account.changeCalls.length, 0)
            compare(state.loggedOut, 0)
        }
    }
}
