import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts

// A raised card of the home screen and the My Words page: a header row with the section's icon
// and its title, then the section's content stretched to the card's width.
Pane {
    id: card

    property string title
    property url icon
    default property alias content: body.data

    Layout.fillWidth: true
    padding: 16
    Material.elevation: Theme.cardElevation

    background: Rectangle {
        // The dialog colour is the raised surface of both themes (white on light, lighter grey
        // on dark), so the card stands off the page background in either.
        color: card.Material.dialogColor
        radius: 12
        layer.enabled: true
        // The effect is a component of its own, which sees the theme but not the card.
        layer.effect: ElevationEffect {
            elevation: Theme.cardElevation
        }
    }

    contentItem: ColumnLayout {
        spacing: 12

        RowLayout {
            spacing: 10
            Layout.fillWidth: true

            IconImage {
                objectName: "sectionIcon"
                source: card.icon
                sourceSize.width: 24
                sourceSize.height: 24
                color: card.Material.accent
            }
            Label {
                objectName: "sectionTitle"
                text: card.title
                font.pixelSize: Theme.headingSize
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }

        ColumnLayout {
            id: body
            spacing: 8
            Layout.fillWidth: true
        }
    }
}
