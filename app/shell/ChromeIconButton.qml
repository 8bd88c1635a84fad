import QtQuick
import QtQuick.Controls
import Sorvani.Ui

// A round icon-only button with a tooltip, as on the title bar and the compact view.
ToolButton {
    id: button

    property string iconName
    property color iconColor: Theme.brandForeground
    property real iconSize: 20
    property string tip

    implicitWidth: iconSize + 20
    implicitHeight: iconSize + 20
    padding: 0
    Accessible.name: tip

    contentItem: Item {
        VectorIcon {
            anchors.centerIn: parent
            name: button.iconName
            color: button.iconColor
            size: button.iconSize
        }
    }

    ToolTip.text: tip
    ToolTip.visible: hovered && tip.length > 0
    ToolTip.delay: 500
}
