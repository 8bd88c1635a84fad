import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Sorvani.Ui

// The application's own title bar, which replaces the hidden system caption: icon, title,
// Min, Max and Close on the brand colour. The whole bar moves the window.
Rectangle {
    id: bar

    // The window operations: WindowChrome in the program, a recording fake in tests (which a
    // WindowChrome-typed property would refuse, as QML cannot make a WindowChrome).
    property var windowOps: null
    property url iconSource: "qrc:/qt/qml/Sorvani/Pages/assets/icon.png"
    // Chooses the Max icon: the state of the window the bar is in, whatever changed it (Max,
    // a double click, the window manager, the way back from the floating mic).
    readonly property bool maximized: Window.window !== null
                                      && Window.window.visibility === Window.Maximized

    readonly property alias closeConfirmation: confirmation

    // "Close app" was chosen in the close confirmation: the application should quit.
    signal closeConfirmed()

    color: Theme.brand
    implicitHeight: 48
    implicitWidth: 380

    WindowDragArea {
        objectName: "titleDragArea"
        anchors.fill: parent
        windowOps: bar.windowOps
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 4
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        spacing: 0

        RoundedImage {
            objectName: "titleIcon"
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
            source: bar.iconSource
            radius: 6
            backdrop: bar.color
        }
        Item { Layout.preferredWidth: 10 }
        Label {
            objectName: "title"
            Layout.fillWidth: true
            text: "সরভানি · Sorvani"
            color: Theme.brandForeground
            font.pixelSize: Theme.subtitleSize
            font.weight: 600
            elide: Text.ElideRight
        }
        ChromeIconButton {
            objectName: "minButton"
            iconName: "minimize"
            tip: "Min"
            onClicked: bar.windowOps.minimize()
        }
        ChromeIconButton {
            objectName: "maxButton"
            iconName: bar.maximized ? "fullscreen-exit" : "square"
            tip: "Max"
            onClicked: {
                if (bar.windowOps.isMaximized())
                    bar.windowOps.unmaximize()
                else
                    bar.windowOps.maximize()
            }
        }
        ChromeIconButton {
            objectName: "closeButton"
            iconName: "close"
            tip: "Close"
            onClicked: confirmation.open()
        }
    }

    CloseConfirmation {
        id: confirmation
        objectName: "closeConfirmation"
        onConfirmed: bar.closeConfirmed()
    }
}
