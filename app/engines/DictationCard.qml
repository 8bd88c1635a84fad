import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sorvani.Ui

// The content of the "Voice to text" section. While the selected speech engine is known to be
// missing it offers the one-time download; otherwise it shows the mic button, the status line
// and the switch to compact mode. It holds no state: the screen binds the dictation's state to
// the properties below and carries out the requests the card signals.
ColumnLayout {
    id: card

    // Whether the selected engine's model has been looked for; until then the card shows the
    // dictation face, as nothing is known to be missing.
    property bool engineKnown: false
    property bool engineInstalled: false
    // A download runs, and the fraction of it received (0..1).
    property bool downloading: false
    property real downloadFraction: 0
    // The dictation's status line, and whether it records or converts.
    property string statusText
    property bool recording: false
    property bool converting: false
    // The selected speech engine as the user sees it.
    property string engineName
    property real engineSizeMb: 0
    // Another program holds the global shortcut; the status line says so.
    property bool shortcutTaken: false

    readonly property bool setupFace: engineKnown && !engineInstalled

    // The mic button was pressed: record, or stop and convert.
    signal toggleRequested()
    // The download button was pressed.
    signal downloadRequested()
    // The switch to the floating mic was pressed.
    signal compactRequested()
    // Cancel was pressed while converting.
    signal cancelConversionRequested()
    // Cancel was pressed while downloading.
    signal cancelDownloadRequested()
    // "Change shortcut" was pressed, offered while another program holds the shortcut.
    signal shortcutChangeRequested()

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
                  + Math.round(card.engineSizeMb)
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
            onClicked: card.downloadRequested()
        }
        ProgressBar {
            objectName: "downloadProgress"
            visible: card.downloading
            from: 0
            to: 1
            value: card.downloading ? card.downloadFraction : 0
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 8
        }
        // A stalled server would keep the bar up for good; this is the way out.
        Button {
            objectName: "cancelDownloadButton"
            visible: card.downloading
            flat: true
            text: "Cancel"
            onClicked: card.cancelDownloadRequested()
        }
        Item { implicitHeight: 6 }
        Label {
            objectName: "setupStatus"
            text: card.statusText
            font.pixelSize: Theme.captionSize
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
            recording: card.recording
            converting: card.converting
            diameter: 84
            Layout.alignment: Qt.AlignHCenter
            onClicked: card.toggleRequested()
        }
        Item { implicitHeight: 10 }
        Label {
            objectName: "dictationStatus"
            text: card.statusText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        // A conversion can take long (a slow computer, a large model) or hang; the user can
        // always end it.
        Button {
            objectName: "cancelConversionButton"
            visible: card.converting
            text: "Cancel"
            flat: true
            Layout.alignment: Qt.AlignHCenter
            onClicked: card.cancelConversionRequested()
        }
        Button {
            objectName: "changeShortcutButton"
            visible: card.shortcutTaken && !card.recording && !card.converting
            text: "Change shortcut"
            flat: true
            Layout.alignment: Qt.AlignHCenter
            onClicked: card.shortcutChangeRequested()
        }
        Item { implicitHeight: 10 }
        Button {
            objectName: "compactButton"
            text: "Floating mic (stays on top of chats)"
            icon.source: "qrc:/qt/qml/Sorvani/Engines/icons/picture_in_picture_alt.svg"
            Layout.alignment: Qt.AlignHCenter
            onClicked: card.compactRequested()
        }
    }
}
