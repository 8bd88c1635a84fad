import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Sorvani.Ui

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
    Material.accent: Theme.brand
    Material.primary: Theme.brand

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

    // The page is made at each opening with the popup's values and goes when the popup has
    // closed. It is loaded from its file: a component declared here could not see the popup.
    onAboutToShow: loader.setSource("ChangeLoginPage.qml", {
        appState: popup.appState,
        initialCurrentPassword: popup.initialCurrentPassword
    })
    onClosed: loader.source = ""

    contentItem: Loader {
        id: loader
        onLoaded: {
            const page = loader.item as ChangeLoginPage
            page.back.connect(popup.close)
            page.saved.connect(popup.close)
        }
    }
}
