import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sorvani.Pages

// The menu bar at the top of the home screen: About, How to Use and Contact share the width,
// then the account menu. With `stackView` set, the entries push their pages onto it.
Rectangle {
    id: bar

    // The home screen's StackView that the information pages open on; may stay null when the
    // owner handles the signals itself.
    property StackView stackView: null
    // The account menu button (AccountMenu), built by the account screens; or see
    // loadAccountMenu.
    property Component accountMenu: null
    // Where the information pages' links go; passed on to those pages.
    property LinkLauncher launcher: null
    // The global shortcut as the How to Use page names it, and whether it is held to talk.
    property string shortcutText: "Ctrl + Alt + K"
    property bool holdToTalk: false
    readonly property alias accountMenuItem: accountSlot.item

    // Makes the account menu button from its file with the given required properties, for an
    // owner whose component could not see them.
    function loadAccountMenu(url, properties) {
        accountSlot.setSource(url, properties)
    }

    signal aboutRequested()
    signal howToUseRequested()
    signal contactRequested()

    color: Material.background
    implicitHeight: row.implicitHeight
    implicitWidth: 380

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        spacing: 0

        MenuBarButton {
            objectName: "aboutEntry"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            iconName: "info"
            text: "About"
            onClicked: {
                if (bar.stackView)
                    bar.stackView.push(aboutPage, { launcher: bar.launcher })
                bar.aboutRequested()
            }
        }
        MenuBarButton {
            objectName: "howToUseEntry"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            iconName: "help"
            text: "How to Use"
            onClicked: {
                if (bar.stackView)
                    bar.stackView.push(howToUsePage, { shortcut: bar.shortcutText,
                                                        holdToTalk: bar.holdToTalk })
                bar.howToUseRequested()
            }
        }
        MenuBarButton {
            objectName: "contactEntry"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            iconName: "mail"
            text: "Contact"
            onClicked: {
                if (bar.stackView)
                    bar.stackView.push(contactPage, { launcher: bar.launcher })
                bar.contactRequested()
            }
        }
        Loader {
            id: accountSlot
            objectName: "accountSlot"
            Layout.alignment: Qt.AlignVCenter
            sourceComponent: bar.accountMenu
        }
    }

    // The pages get the launcher when pushed: a component cannot see this bar's properties.
    Component { id: aboutPage; AboutPage {} }
    Component { id: howToUsePage; HowToUsePage {} }
    Component { id: contactPage; ContactPage {} }
}
