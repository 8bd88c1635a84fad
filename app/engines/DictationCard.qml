import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The content of the "Voice to text" section. While the selected speech engine is known to be
// missing it offers the one-time download; otherwise it shows the mic button, the status line
// and the switch to compact mode. It holds no state: everything comes from the controller.
ColumnLayout {
    id: card

    // The dictation controller: engineInstalled (undefined/null until the first check, then a
    // bool), downloadProgress (undefined/null or negative while no download runs, else 0..1),
    // status, recording, converting; toggle(), downloadEngine(), setCompact(bool).
    property var controller
    // The selected speech engine as the user sees it: displayName, sizeMb.
    property var engine

    readonly property bool setupFace: !!controller && controller.engineInstalled === false
    readonly property bool downloading: !!controller && controller.downloadProgress !== undefined
                                        && controller.downloadProgress !== null
                                        && controller.downloadProgress >= 0
    readonly property string engineName: engine ? engine.displayName : ""
    readonly property string statusText: controller ? controller.status : ""

    spacing: 0

    // Set-up face.
    ColumnLayout {
        objectName: "setupFace"
        visible: card.setupFace
        spacing: 0
        Layout.fillWidth: true

        Label {
            objectName: "setupSentence"
            text: "One-time setup: download the free offline " + card.engineName + " (about "
                  + (card.engine ? Math.round(card.engine.sizeMb) : 0)
                  + " MB, works without internet afterwards)."
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Item { implicitHeight: 10 }
        Button {
            objectName: "downloadButton"
            visible: !card.downloading
            highlighted: true
            text: "Download " + card.engineName
            icon.source: "qrc:/qt/qml/Sorvani/Engines/icons/download.svg"
            onClicked: card.controller.downloadEngine()
        }
        ProgressBar {
            objectName: "downloadProgress"
            visible: card.downloading
            from: 0
            to: 1
            value: card.downloading ? card.controller.downloadProgress : 0
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 8
        }
        Item { implicitHeight: 6 }
        Label {
            objectName: "setupStatus"
            text: card.statusText
            font.pixelSize: 12
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }

    // Dictation face.
    ColumnLayout {
        objectName: "dictationFace"
        visible: !card.setupFace
        spacing: 0
        Layout.fillWidth: true

        MicButton {
            controller: card.controller
            diameter: 84
            Layout.alignment: Qt.AlignHCenter
        }
        Item { implicitHeight: 10 }
        Label {
            objectName: "dictationStatus"
            text: card.statusText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Item { implicitHeight: 10 }
        Button {
            objectName: "compactButton"
            text: "Floating mic (stays on top of chats)"
            icon.source: "qrc:/qt/qml/Sorvani/Engines/icons/picture_in_picture_alt.svg"
            Layout.alignment: Qt.AlignHCenter
            onClicked: card.controller.setCompact(true)
        }
    }
}
