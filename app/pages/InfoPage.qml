import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sorvani.Ui

// A read-only information page: a top bar with the back arrow and the title, and a scrolling
// column of blocks, centred and at most 620 wide. Pushed onto the home screen's StackView;
// the back arrow pops it.
Page {
    id: page

    default property alias blocks: column.data
    readonly property alias backButton: backButton

    // The back arrow was pressed (after popping the page when it sits in a StackView).
    signal back()

    header: ToolBar {
        Material.background: page.Material.background
        Material.elevation: 2
        RowLayout {
            anchors.fill: parent
            spacing: 4
            ToolButton {
                id: backButton
                objectName: "backButton"
                Accessible.name: "Back"
                contentItem: Item {
                    VectorIcon {
                        anchors.centerIn: parent
                        name: "back"
                        color: page.Material.foreground
                        size: 24
                    }
                }
                onClicked: {
                    if (page.StackView.view)
                        page.StackView.view.pop()
                    page.back()
                }
            }
            Label {
                objectName: "pageTitle"
                Layout.fillWidth: true
                text: page.title
                font.pixelSize: Theme.pageTitleSize
                font.weight: 500
                elide: Text.ElideRight
            }
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            objectName: "pageBody"
            width: Math.min(620, flick.width - 40)
            x: (flick.width - width) / 2
            y: 20
            spacing: 0
        }
    }
}
