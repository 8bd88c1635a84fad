import QtQuick
import QtQuick.Controls
import QtTest
import "textsearch.js" as Texts
import Sorvani.Account

// The new-account screen: the created login, its copy, and both ways on to the home screen.
Item {
    id: stage
    width: 480; height: 760

    TestCase {
        id: test
        name: "NewAccountScreen"
        when: windowShown

        Component { id: fakeState; FakeAccountState {} }
        Component {
            id: screenComponent
            NewAccountScreen { width: 480; height: 760 }
        }
        // Reads the clipboard back the way a user would: by pasting.
        TextEdit { id: pasteTarget; visible: false }

        function makeScreen(state) {
            const screen = createTemporaryObject(screenComponent, stage, { appState: state })
            verify(screen)
            waitForRendering(screen)
            return screen
        }

        function test_texts() {
            const screen = makeScreen(createTemporaryObject(fakeState, test))
            verify(Texts.findText(screen, "Welcome to Sorvani"))
            verify(Texts.findText(screen, "Your login was created automatically. Write it down, or change it now."))
            compare(findChild(screen, "login").text, "User name:  sv_AB2345\nPassword:   Pass word7")
            compare(findChild(screen, "login").font.family, "monospace")
            compare(findChild(screen, "continue").text, "I have saved it – continue")
            compare(findChild(screen, "change").text, "Change user name / password")
        }

        function test_noCredentialsShowsEmptyTexts() {
            const state = createTemporaryObject(fakeState, test, { newUserName: "", newPassword: "" })
            const screen = makeScreen(state)
            compare(findChild(screen, "login").text, "User name:  \nPassword:   ")
        }

        function test_copyPutsThreeLinesOnTheClipboard() {
            const screen = makeScreen(createTemporaryObject(fakeState, test))
            mouseClick(findChild(screen, "copy"))
            pasteTarget.clear()
            pasteTarget.paste()
            compare(pasteTarget.text, "Sorvani\nUser name: sv_AB2345\nPassword: Pass word7")
        }

        function test_continueLeadsHome() {
            const state = createTemporaryObject(fakeState, test)
            const screen = makeScreen(state)
            mouseClick(findChild(screen, "continue"))
            compare(state.continued, 1)
        }

        function openChangePage(screen) {
            mouseClick(findChild(screen, "change"))
            const popup = findChild(screen, "changeLoginPopup")
            tryCompare(popup, "opened", true)
            verify(popup.page)
            return popup
        }

        function test_changePageCarriesTheGeneratedPasswordAndLeavingGoesHome() {
            const state = createTemporaryObject(fakeState, test)
            const screen = makeScreen(state)
            const popup = openChangePage(screen)
            compare(findChild(popup.page, "currentPassword").text, "Pass word7")
            compare(findChild(popup.page, "newUserName").text, "sv_AB2345")
            compare(state.continued, 0)
            mouseClick(findChild(popup.page, "back"))
            tryCompare(popup, "visible", false)
            compare(state.continued, 1)
            compare(state.account.changeCalls.length, 0)
        }

        function test_savingOnTheChangePageGoesHomeWithTheMessage() {
            const state = createTemporaryObject(fakeState, test)
            const screen = makeScreen(state)
            const popup = openChangePage(screen)
            findChild(popup.page, "newUserName").text = "রহিম"
            findChild(popup.page, "newPassword").text = "আমার সোনা"
            findChild(popup.page, "repeatPassword").text = "আমার সোনা"
            mouseClick(findChild(popup.page, "save"))
            tryCompare(popup, "visible", false)
            compare(state.account.changeCalls, [["Pass word7", "আমার সোনা", "রহিম"]])
            compare(state.messages, ["Login saved."])
            compare(state.continued, 1)
        }
    }
}
