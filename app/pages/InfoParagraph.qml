import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A paragraph block of an information page.
Label {
    Layout.fillWidth: true
    lineHeight: 1.5
    lineHeightMode: Text.ProportionalHeight
    bottomPadding: 6
    wrapMode: Text.WordWrap
}
