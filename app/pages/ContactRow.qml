import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Sorvani.Ui

// A list row of the Contact page: brand-coloured icon, title and a second line.
ItemDelegate {
    id: row

    property string iconName
    property string title
    property string detail

    Layout.fillWidth: true

    contentItem: RowLayout {
        spacing: 16
        VectorIcon {
            Layout.alignment: Qt.AlignVCenter
            name: row.iconName
            color: Theme.brand
            size: 24
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "rowTitle"
                Layout.fillWidth: true
                text: row.title
                font.pixelSize: Theme.subtitleSize
                elide: Text.ElideRight
            }
            Label {
                objectName: "rowDetail"
                Layout.fillWidth: true
                text: row.detail
                opacity: 0.7
                elide: Text.ElideRight
            }
        }
    }
}
