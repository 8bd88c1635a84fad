import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Sorvani.Ui

// A heading block of an information page.
Label {
    Layout.fillWidth: true
    font.pixelSize: Theme.headingSize
    font.weight: 600
    topPadding: 18
    bottomPadding: 6
    wrapMode: Text.WordWrap
}
