import QtQuick
import QtQuick.Controls
import QtTest
import "textsearch.js" as Texts
import Sorvani.Account

// The change page: its fields, the order of its errors and what a save does.
Item {
    id: stage
    width: 480; height: 760

    TestCase {
        id: test
        name: "ChangeLoginPage"
        when: windowShown

        Component { id: fakeState; FakeAccountState {} }
        Component {
            id: pageComponent
            ChangeLoginPage { width: 480; height: 760 }
        }

        property var state
        property var page
        property int backs
        property int saves

        function init() {
            state = createTemporaryObject(fakeState, test)
            page = createTemporaryObject(pageComponent, stage, { appState: state })
            backs = 0
            saves = 0
            page.back.connect(function () { backs++ })
            page.saved.connect(function () { saves++ })
            waitForRendering(page)
        }

        function field(name) { return findChild(page, name) }

        function fill(current, user, newPassword, repeat) {
            field("currentPassword").text = current
            field("newUserName").text = user
            field("newPassword").text = newPassword
            field("repeatPassword").text = repeat
        }

        function test_fieldsAndTexts() {
            verify(Texts.findText(page, "Change user name / password"))
            for (const label of ["Current password", "New user name", "New password (6+ characters)",
                                 "Repeat new password"])
                verify(Texts.findText(page, label), label)
            compare(findChild(page, "save").text, "Save")
            compare(field("currentPassword").text, "")
            compare(field("newUserName").text, "sv_AB2345")
            compare(field("newPassword").text, "")
            compare(field("repeatPassword").text, "")
            compare(field("currentPassword").echoMode, TextInput.Password)
            compare(field("newUserName").echoMode, TextInput.Normal)
            compare(field("newPassword").echoMode, TextInput.Password)
            compare(field("repeatPassword").echoMode, TextInput.Password)
            verify(!findChild(page, "error").visible)
        }

        function test_initialCurrentPassword() {
            const opened = createTemporaryObject(pageComponent, stage,
                                                 { appState: state, initialCurrentPassword: "Pass word7" })
            compare(findChild(opened, "currentPassword").text, "Pass word7")
        }

        function test_errors_data() {
            return [
                { tag: "mismatch before a wrong current password", current: "wrong", user: "ab",
                  newPassword: "123456", repeat: "123457", error: "The new passwords do not match." },
                { tag: "mismatch by a trailing space", current: "Pass word7", user: "rahim",
                  newPassword: "secret 1", repeat: "secret 1 ", error: "The new passwords do not match." },
                { tag: "bangla mismatch", current: "Pass word7", user: "রহিম",
                  newPassword: "আমার সোনা", repeat: "আমার সোনার", error: "The new passwords do not match." },
                { tag: "wrong current password", current: "wrong", user: "ab",
                  newPassword: "12345", repeat: "12345", error: "Current password is wrong." },
                { tag: "short user name", current: "Pass word7", user: " ab ",
                  newPassword: "123456", repeat: "123456", error: "User name needs at least 3 characters." },
                { tag: "short password", current: "Pass word7", user: "Rahim রহিম",
                  newPassword: "12345", repeat: "12345", error: "Password needs at least 6 characters." },
            ]
        }
        function test_errors(data) {
            fill(data.current, data.user, data.newPassword, data.repeat)
            mouseClick(findChild(page, "save"))
            compare(findChild(page, "error").text, data.error)
            verify(findChild(page, "error").visible)
            compare(saves, 0)
            compare(state.messages, [])
            compare(state.account.changeCalls.length,
                    data.error === "The new passwords do not match." ? 0 : 1)
        }

        function test_saveShowsTheMessageAndCloses() {
            fill("Pass word7", " রহিম ", "আমার সোনা", "আমার সোনা")
            mouseClick(findChild(page, "save"))
            compare(state.account.changeCalls, [["Pass word7", "আমার সোনা", " রহিম "]])
            compare(state.messages, ["Login saved."])
            compare(saves, 1)
        }

        function test_unsavedSettingsAreShown() {
            state.storageError = "Sorvani cannot save its settings file (disk full)."
            fill("Pass word7", "rahim", "secret 1", "secret 1")
            mouseClick(findChild(page, "save"))
            compare(findChild(page, "error").text, "Sorvani cannot save its settings file (disk full).")
            compare(saves, 0)
        }

        function test_backChangesNothing() {
            fill("Pass word7", "rahim", "secret 1", "secret 1")
            mouseClick(findChild(page, "back"))
            compare(backs, 1)
            compare(state.account.changeCalls.length, 0)
        }
    }
}
