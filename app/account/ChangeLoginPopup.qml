import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// Puts the change page over the whole window, title bar included, until it is closed by its
// back control, by Escape or by a successful save. Each opening starts with fresh fields.
Popup {
    id: popup
    required property var appState
    property string initialCurrentPassword: ""
    readonly property alias page: loader.item

    // A popup takes its style from the window, not from the screen that opens it, so the
    // application's look is set here again.
    font.capitalization: Font.MixedCase
    Material.theme: Material.System
    Material.accent: "#D7263D"
    Material.primary: "#D7263D"

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 120 } }
    background: null

    contentItem: Loader {
        id: loader
        active: popup.visible
        sourceComponent: ChangeLoginPage {
            appState: popup.appState
            initialCurrentPassword: popup.initialCurrentPassword
            onBack: popup.close()
            onSaved: popup.close()
        }
    }
}
