import QtQuick

// Stands in for Material's elevation effect under Qt Quick's software renderer, which draws
// no ShaderEffect: the original would leave every raised button, card and menu without its
// background. Same properties; the blurred shadow becomes two faint rounded edges below the
// item, and the item itself is drawn through a ShaderEffectSource, which that renderer draws.
Item {
    id: effect

    property var source
    property int elevation: 0
    property bool fullWidth: false
    property bool fullHeight: false
    readonly property Item sourceItem: source ? source.sourceItem : null
    readonly property real cornerRadius: sourceItem && sourceItem.radius !== undefined
                                         ? sourceItem.radius : 0
    readonly property real depth: Math.min(elevation, 4)

    Rectangle {
        visible: effect.elevation > 0
        x: effect.fullWidth ? 0 : -0.5
        y: 0.5
        width: parent.width + (effect.fullWidth ? 0 : 1)
        height: parent.height + effect.depth * 0.75
        radius: effect.cornerRadius + 1
        color: Qt.rgba(0, 0, 0, 0.07)
    }
    Rectangle {
        visible: effect.elevation > 0
        y: 0.5
        width: parent.width
        height: parent.height + Math.max(1, effect.depth * 0.4)
        radius: effect.cornerRadius
        color: Qt.rgba(0, 0, 0, 0.12)
    }
    ShaderEffectSource {
        anchors.fill: parent
        sourceItem: effect.sourceItem
    }
}
