import QtQuick

// Pressing and moving hands the window to the window manager to move (not while full
// screen); a double click maximizes or restores it. Lies under the buttons of its bar, so
// only presses that no button takes arrive here.
MouseArea {
    id: area

    // The window operations: WindowChrome in the program, a recording fake in tests (which a
    // WindowChrome-typed property would refuse, as QML cannot make a WindowChrome).
    property var windowOps

    property point pressedAt
    property bool moveStarted: false

    acceptedButtons: Qt.LeftButton

    onPressed: mouse => {
        pressedAt = Qt.point(mouse.x, mouse.y)
        moveStarted = false
    }
    onPositionChanged: mouse => {
        if (!pressed || moveStarted)
            return
        const distance = Math.max(Math.abs(mouse.x - pressedAt.x), Math.abs(mouse.y - pressedAt.y))
        if (distance < Qt.styleHints.startDragDistance)
            return
        moveStarted = true
        if (!windowOps.isFullScreen())
            windowOps.startDragging()
    }
    onDoubleClicked: {
        if (windowOps.isMaximized())
            windowOps.unmaximize()
        else
            windowOps.maximize()
    }
}
