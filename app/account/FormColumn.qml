import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One column of form items, centred in the area, at most 420 wide, every item as wide as the
// column (each sets Layout.fillWidth), scrolling when the window is too low.
Flickable {
    id: flick
    default property alias content: column.data
    readonly property int margin: 24

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 2 * margin
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column
        width: Math.min(420, flick.width - 2 * flick.margin)
        x: (flick.width - width) / 2
        y: Math.max(flick.margin, (flick.height - implicitHeight) / 2)
        spacing: 12
    }
}
