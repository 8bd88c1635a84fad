import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// Asks before the application ends. Only "Close app" counts as yes; Cancel, Escape and a
// click outside all close it with no.
Dialog {
    id: dialog

    signal confirmed()

    readonly property alias cancelButton: cancelButton
    readonly property alias closeAppButton: closeAppButton

    parent: Overlay.overlay
    anchors.centerIn: parent
    // Sized when it opens: a binding to the overlay's width loops through the wrapped text
    // while the window is still being laid out.
    width: 320
    onAboutToShow: width = Math.min(360, Math.max(200, parent.width - 32))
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
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            id: closeAppButton
            objectName: "closeAppButton"
            text: "Close app"
            highlighted: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }

    onAccepted: confirmed()
}
