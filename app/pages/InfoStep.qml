import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A numbered step: "n." in a 26-wide column, then the step as a paragraph.
RowLayout {
    id: step

    property int number: 1
    property string text

    Layout.fillWidth: true
    spacing: 0

    Label {
        objectName: "stepNumber"
        Layout.preferredWidth: 26
        Layout.alignment: Qt.AlignTop
        text: step.number + "."
        font.weight: 600
        lineHeight: 1.5
        lineHeightMode: Text.ProportionalHeight
    }
    InfoParagraph {
        objectName: "stepText"
        Layout.alignment: Qt.AlignTop
        text: step.text
    }
}
