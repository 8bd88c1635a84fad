import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sorvani.Ui

// "Settings", from the account menu: how dictation starts and sounds, which microphone it
// hears, and how Sorvani runs beside the desktop. Each card stores its own choice at once.
Page {
    id: page

    // The objects the cards read and change: the preferences store and the dictation
    // controller.
    required property var store
    required property var dictation
    // The entry that starts Sorvani with the session (StartupSetting).
    required property var startup
    // The microphone recordings use (MicrophoneChoice).
    required property var microphones
    // The cards, in the order shown.
    default property alias cards: column.data

    signal back()

    objectName: "settingsPage"
    title: "Settings"

    function goBack() {
        if (page.StackView.view)
            page.StackView.view.pop()
        page.back()
    }

    header: ToolBar {
        Material.background: page.Material.dialogColor
        Material.foreground: page.Material.foreground
        Material.elevation: 2

        RowLayout {
            anchors.fill: parent
            spacing: 4

            ToolButton {
                objectName: "backButton"
                icon.source: "qrc:/qt/qml/Sorvani/Text/icons/arrow_back.svg"
                Accessible.name: "Back"
                onClicked: page.goBack()
            }
            Label {
                text: page.title
                font.pixelSize: Theme.pageHeadingSize
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth
        contentHeight: column.implicitHeight + 32

        ColumnLayout {
            id: column
            width: Math.min(620, scroller.availableWidth - 32)
            x: (scroller.availableWidth - width) / 2
            y: 16
            spacing: 16

            SettingsShortcutCard { dictation: page.dictation }
            SettingsSoundCard { store: page.store }
            SettingsMicrophoneCard { microphones: page.microphones }
            SettingsStartupCard { startup: page.startup }
        }
    }
}
