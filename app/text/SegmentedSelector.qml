import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A single-choice row of segments. It shows `value` and reports a press with `picked`; the
// owner stores the choice and feeds it back, so exactly the stored segment is ever selected.
RowLayout {
    id: selector

    // [{ label: "English", value: "en" }, ...]
    property var options: []
    property string value

    signal picked(string value)

    spacing: 0

    Repeater {
        model: selector.options

        Button {
            required property var modelData
            required property int index

            objectName: "segment_" + modelData.value
            text: modelData.label
            checkable: false
            checked: selector.value === modelData.value
            highlighted: checked
            flat: !checked
            // Segments share the row; long labels shrink rather than push the card wider.
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            leftInset: 0
            rightInset: 0
            font.capitalization: Font.MixedCase
            onClicked: if (!checked) selector.picked(modelData.value)

            background: Rectangle {
                implicitHeight: 40
                color: parent.checked ? parent.Material.accent : "transparent"
                border.width: 1
                border.color: parent.checked ? parent.Material.accent : parent.Material.hintTextColor
                radius: 6
            }
        }
    }
}
