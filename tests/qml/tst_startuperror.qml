import QtQuick
import QtTest
import Sorvani.Shell

// The start-up error page shows the message exactly as given.
TestCase {
    name: "StartupError"
    when: windowShown
    width: 480; height: 760

    Component {
        id: page
        Item {
            width: 480; height: 760
            property alias error: errorPage
            StartupError { id: errorPage; message: "Sorvani cannot read its settings file /x/preferences.json" }
        }
    }

    function test_messageIsShown() {
        const holder = createTemporaryObject(page, this)
        verify(holder)
        const label = findChild(holder.error, "message")
        compare(label.text, "Sorvani cannot read its settings file /x/preferences.json")
    }
}
