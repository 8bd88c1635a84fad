import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts

// One word of the My Words list, with its delete control.
Rectangle {
    id: chip

    property string word

    signal removeRequested(string word)

    implicitWidth: row.implicitWidth + 12 + 4
    implicitHeight: 34
    radius: 8
    color: "transparent"
    border.width: 1
    border.color: Material.hintTextColor

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 4
        spacing: 2

        Label {
            objectName: "chipText"
            text: chip.word
            Layout.maximumWidth: chip.parent ? Math.max(60, chip.parent.width - 48) : 400
            elide: Text.ElideRight
        }
        AbstractButton {
            objectName: "chipDelete"
            implicitWidth: 26
            implicitHeight: 26
            Accessible.name: "Delete " + chip.word
            onClicked: chip.removeRequested(chip.word)

            contentItem: IconImage {
                source: "qrc:/qt/qml/Sorvani/Text/icons/cancel.svg"
                sourceSize.width: 18
                sourceSize.height: 18
                color: chip.Material.secondaryTextColor
            }
        }
    }
}
