import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Sorvani.Ui

// Asks before the application ends. Only "Close app" counts as yes; Cancel, Escape and a
// click outside all close it with no.
Dialog {
    id: dialog

    signal confirmed()

    readonly property alias cancelButton: cancelButton
    readonly property alias closeAppButton: closeAppButton

    anchors.centerIn: Overlay.overlay
    // A popup does not inherit the style of the item that declares it: take it over, and show
    // the button texts as written.
    Material.theme: parent ? parent.Material.theme : Material.System
    Material.accent: parent ? parent.Material.accent : Theme.brand
    Material.primary: parent ? parent.Material.primary : Theme.brand
    font.capitalization: Font.MixedCase
    // Sized when it opens: a binding to the overlay's width loops through the wrapped text
    // while the window is still being laid out.
    width: 320
    onAboutToShow: width = Math.min(360, Math.max(200, Overlay.overlay.width - 32))
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: "Close Sorvani?"

    contentItem: Label {
        objectName: "closeText"
        wrapMode: Text.WordWrap
        text: "Voice-to-text will stop in all chat apps until you open Sorvani again."
    }

    footer: DialogButtonBox {
        Button {
            id: cancelButton
            objectName: "cancelButton"
            text: "Cancel"
            flat: true
            // The role enums are Dialog's as well; qmllint knows them only there.
            DialogButtonBox.buttonRole: Dialog.RejectRole
        }
        Button {
            id: closeAppButton
            objectName: "closeAppButton"
            text: "Close app"
            highlighted: true
            DialogButtonBox.buttonRole: Dialog.AcceptRole
        }
    }

    onAccepted: confirmed()
}
