// The segments see the selector's id: they are only ever made by its own repeater.
pragma ComponentBehavior: Bound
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
            id: segment
            required property var modelData
            required property int index

            objectName: "segment_" + segment.modelData.value
            text: segment.modelData.label
            checkable: false
            checked: selector.value === segment.modelData.value
            highlighted: segment.checked
            flat: !segment.checked
            // Segments share the row; long labels shrink rather than push the card wider.
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            leftInset: 0
            rightInset: 0
            font.capitalization: Font.MixedCase
            onClicked: if (!segment.checked) selector.picked(segment.modelData.value)

            background: Rectangle {
                implicitHeight: 40
                color: segment.checked ? segment.Material.accent : "transparent"
                border.width: 1
                border.color: segment.checked ? segment.Material.accent : segment.Material.hintTextColor
                radius: 6
            }
        }
    }
}
