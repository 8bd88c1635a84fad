import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sorvani.Ui

// One entry of the menu bar: an icon and a label that shrinks to fit instead of wrapping.
ToolButton {
    id: button

    property string iconName

    leftPadding: 4
    rightPadding: 4
    topPadding: 10
    bottomPadding: 10

    contentItem: RowLayout {
        spacing: 0
        Item { Layout.fillWidth: true }
        VectorIcon {
            Layout.alignment: Qt.AlignVCenter
            name: button.iconName
            color: Theme.brand
            size: 18
        }
        Item { Layout.preferredWidth: 4 }
        Label {
            objectName: "menuLabel"
            Layout.alignment: Qt.AlignVCenter
            // Up to its natural width; narrower than that, the text shrinks to fit.
            Layout.preferredWidth: implicitWidth
            Layout.maximumWidth: Math.max(0, button.availableWidth - 22)
            Layout.fillWidth: false
            text: button.text
            font.pixelSize: Theme.menuTextSize
            font.weight: 500
            fontSizeMode: Text.HorizontalFit
            verticalAlignment: Text.AlignVCenter
            minimumPixelSize: 6
            // Below the smallest readable size, cut rather than overflow into the next entry.
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            maximumLineCount: 1
            color: button.Material.foreground
        }
        Item { Layout.fillWidth: true }
    }
}
