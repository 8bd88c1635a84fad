pragma ComponentBehavior: Bound

import QtQuick

// The "converting" look of the mic buttons: three dots, one lit at a time, stepping a few
// times a second. A continuously turning spinner has the window redrawn at the display's
// frame rate, which without a GPU costs most of a CPU core for as long as the engine runs,
// and the engine needs that core; a step redraws a few dots a few times a second.
Item {
    id: dots

    property color color: "white"
    property bool running: visible
    // The dot that is lit now, 0 to 2.
    property int lit: 0

    implicitWidth: 36
    implicitHeight: implicitWidth

    Timer {
        interval: 350
        repeat: true
        running: dots.running
        onTriggered: dots.lit = (dots.lit + 1) % 3
    }

    Row {
        anchors.centerIn: parent
        spacing: dots.width * 0.12
        Repeater {
            model: 3
            Rectangle {
                required property int index
                width: dots.width * 0.22
                height: width
                radius: width / 2
                color: dots.color
                opacity: index === dots.lit ? 1.0 : 0.4
            }
        }
    }
}
