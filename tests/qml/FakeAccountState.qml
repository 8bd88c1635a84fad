import QtQuick

// Stands in for the application state and its account on the account screens: records what
// the screens ask for and answers as a real login of sv_AB2345 / "Pass word7" would.
QtObject {
    id: fake
    property string newUserName: "sv_AB2345"
    property string newPassword: "Pass word7"
    property int continued: 0
    property int routed: 0
    property int loggedOut: 0
    property var messages: []
    // Set to make the next account call fail as an unwritable settings file does.
    property string storageError: ""

    function continueToHome() { continued++ }
    function route() { routed++ }
    function logout() { loggedOut++ }
    function showMessage(text) { messages = messages.concat([text]) }

    property QtObject account: QtObject {
        property string userName: "sv_AB2345"
        property string password: "Pass word7"
        property var verifyCalls: []
        property var changeCalls: []

        function verifyLogin(user, typed) {
            verifyCalls = verifyCalls.concat([[user, typed]])
            if (fake.storageError !== "")
                throw new Error(fake.storageError)
            return user.trim() === userName && typed === password
        }
        function changeLogin(current, newPassword, newUser) {
            changeCalls = changeCalls.concat([[current, newPassword, newUser]])
            if (fake.storageError !== "")
                throw new Error(fake.storageError)
            if (current !== password)
                return "Current password is wrong."
            if (newUser.trim().length < 3)
                return "User name needs at least 3 characters."
            if (newPassword.length < 6)
                return "Password needs at least 6 characters."
            userName = newUser.trim()
            password = newPassword
            return ""
        }
    }
}
