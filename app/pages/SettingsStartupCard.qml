import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sorvani.Ui

// "Start with the computer": Sorvani starts minimised when the user logs in. Off unless the
// user turns it on. The system's start-up entry is the setting, so the switch is read from it
// whenever the card is shown.
SectionCard {
    id: card

    // StartupSetting in the program; a fake with `available`, `enabled`, `error`, refresh()
    // and setEnabled(on) in tests.
    required property var startup

    objectName: "startupCard"
    title: "Start with the computer"
    icon: "qrc:/qt/qml/Sorvani/Pages/icons/power.svg"

    Component.onCompleted: card.startup.refresh()

    Switch {
        objectName: "startupSwitch"
        text: "Start Sorvani minimised when I log in"
        enabled: card.startup.available
        checked: card.startup.enabled
        Layout.fillWidth: true
        onToggled: {
            card.startup.setEnabled(checked)
            // Back to what the entry says, whatever the click did to the switch itself.
            checked = Qt.binding(function() { return card.startup.enabled })
        }
    }
    Label {
        text: "Sorvani then waits minimised in the task bar until you need it."
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    Label {
        objectName: "startupError"
        visible: text !== ""
        text: card.startup.error
        color: card.Material.color(Material.Red)
        font.pixelSize: Theme.captionSize
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
}
