import QtQuick
import QtQuick.Controls
import QtTest
import "textsearch.js" as Texts
import Sorvani.Account

// The login screen: fields, the hidden password and its eye, what Enter does, and the error.
Item {
    id: stage
    width: 480; height: 760

    TestCase {
        id: test
        name: "LoginScreen"
        when: windowShown

        Component { id: fakeState; FakeAccountState {} }
        Component {
            id: screenComponent
            LoginScreen { width: 480; height: 760 }
        }

        property var state
        property var screen
        property var userField
        property var passwordField
        property var error

        function init() {
            state = createTemporaryObject(fakeState, test)
            screen = createTemporaryObject(screenComponent, stage, { appState: state })
            waitForRendering(screen)
            userField = findChild(screen, "userName")
            passwordField = findChild(screen, "password")
            error = findChild(screen, "error")
        }

        function typeInto(field, text) {
            mouseClick(field, 20, field.height / 2)
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (const c of text)
                keyClick(c)
            compare(field.text, text)
        }

        function test_startsWithTheStoredUserNameAndNothingElse() {
            verify(Texts.findText(screen, "Log in") !== findChild(screen, "logIn"))
            verify(Texts.findText(screen, "User name"))
            verify(Texts.findText(screen, "Password"))
            compare(findChild(screen, "logIn").text, "Log in")
            compare(userField.text, "sv_AB2345")
            compare(passwordField.text, "")
            compare(passwordField.echoMode, TextInput.Password)
            verify(passwordField.activeFocus)
            verify(!error.visible)
        }

        function test_startsWithEmptyFieldsWithoutAStoredUserName() {
            state.account.userName = ""
            const fresh = createTemporaryObject(screenComponent, stage, { appState: state })
            compare(findChild(fresh, "userName").text, "")
            verify(findChild(fresh, "userName").activeFocus)
        }

        function test_eyeShowsAndHidesThePassword() {
            const eye = findChild(screen, "showPassword")
            verify(String(eye.icon.source).endsWith("icons/eye.svg"))
            mouseClick(eye)
            compare(passwordField.echoMode, TextInput.Normal)
            verify(String(eye.icon.source).endsWith("icons/eye-off.svg"))
            mouseClick(eye)
            compare(passwordField.echoMode, TextInput.Password)
            verify(String(eye.icon.source).endsWith("icons/eye.svg"))
        }

        function test_wrongLoginShowsTheErrorAndKeepsTheFields_data() {
            return [
                { tag: "english wrong password", user: "sv_AB2345", password: "pass word7" },
                { tag: "bangla password", user: "sv_AB2345", password: "আমার সোনা" },
                { tag: "mixed user name", user: "sv_AB2345 রহিম", password: "Pass word7" },
            ]
        }
        function test_wrongLoginShowsTheErrorAndKeepsTheFields(data) {
            userField.text = data.user
            passwordField.text = data.password
            mouseClick(findChild(screen, "logIn"))
            compare(error.text, "Wrong user name or password.")
            verify(error.visible)
            compare(userField.text, data.user)
            compare(passwordField.text, data.password)
            compare(state.routed, 0)
        }

        function test_enterSubmitsOnlyFromThePasswordField() {
            typeInto(passwordField, "Pass word7")
            mouseClick(userField, 20, userField.height / 2)
            keyClick(Qt.Key_Return)
            compare(state.account.verifyCalls.length, 0)
            compare(state.routed, 0)

            mouseClick(passwordField, 20, passwordField.height / 2)
            keyClick(Qt.Key_Return)
            compare(state.account.verifyCalls, [["sv_AB2345", "Pass word7"]])
            compare(state.routed, 1)
            verify(!error.visible)
        }

        function test_buttonLogsInWithTheTypedTexts() {
            typeInto(userField, " sv_AB2345 ")
            typeInto(passwordField, "Pass word7")
            mouseClick(findChild(screen, "logIn"))
            compare(state.account.verifyCalls, [[" sv_AB2345 ", "Pass word7"]])
            compare(state.routed, 1)
        }

        function test_unsavedSettingsAreShownNotTakenForAWrongPassword() {
            state.storageError = "Sorvani cannot save its settings file /x/preferences.json (disk full)."
            passwordField.text = "Pass word7"
            mouseClick(findChild(screen, "logIn"))
            compare(error.text, "Sorvani cannot save its settings file /x/preferences.json (disk full).")
            compare(state.routed, 0)
        }
    }
}
