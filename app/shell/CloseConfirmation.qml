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
    width: Math.min(360, parent ? parent.width - 32 : 360)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: "Close Sorvani?"

    Label {
        objectName: "closeText"
        width: dialog.availableWidth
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
