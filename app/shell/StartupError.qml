import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sorvani.Ui

// Shown instead of the application when it cannot start; closing it ends the program.
Page {
    id: page
    anchors.fill: parent
    required property string message

    // Texts are shown exactly as written; Material would upper-case button labels.
    font.capitalization: Font.MixedCase
    Material.theme: Material.System
    Material.accent: Theme.brand

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        Label {
            text: "Sorvani cannot start"
            font.pixelSize: Theme.pageTitleSize
            font.weight: Font.DemiBold
        }
        Label {
            objectName: "message"
            Layout.fillWidth: true
            text: page.message
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Button {
            text: "Close"
            onClicked: Window.window.close()
        }
        Item { Layout.fillHeight: true }
    }
}
