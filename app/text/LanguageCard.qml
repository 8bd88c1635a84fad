import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sorvani.Ui
import Sorvani.Text

// The "Default text language" card. It keeps no copy of the settings: it shows what the
// settings object read from the store and asks it to store each pick, then tells the home
// screen, which re-checks the speech engine for the new choice.
SectionCard {
    id: card

    // Language settings: outputLanguage, spokenLanguage, pickOutputLanguage(value),
    // pickSpokenLanguage(value).
    property var settings

    readonly property string output: settings ? settings.outputLanguage : "en"
    readonly property string spoken: settings ? settings.spokenLanguage : "bn-BD"

    // Called after each stored change.
    signal languageChosen()

    objectName: "languageCard"
    title: "Default text language"
    icon: "qrc:/qt/qml/Sorvani/Text/icons/translate.svg"

    Label {
        text: "Your voice message will be typed in:"
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    SegmentedSelector {
        objectName: "outputSelector"
        options: [
            { label: "English", value: "en" },
            { label: "বাংলা", value: "bn" },
            { label: "Banglish", value: "banglish" }
        ]
        value: card.output
        Layout.fillWidth: true
        onPicked: (value) => {
            card.settings.pickOutputLanguage(value)
            card.languageChosen()
        }
    }

    Label {
        text: "I usually speak:"
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.topMargin: 4
    }
    SegmentedSelector {
        objectName: "spokenSelector"
        options: [
            { label: "বাংলা / Banglish", value: "bn-BD" },
            { label: "English", value: "en-US" }
        ]
        value: card.spoken
        Layout.fillWidth: true
        onPicked: (value) => {
            card.settings.pickSpokenLanguage(value)
            card.languageChosen()
        }
    }

    Label {
        objectName: "languageWarning"
        visible: LanguageRules.warns(card.output, card.spoken)
        text: "On computers, English speech is typed in English. To get বাংলা or Banglish text, choose “বাংলা / Banglish” above and speak Bangla."
        color: card.Material.theme === Material.Dark ? Theme.noticeDark : Theme.noticeLight
        font.weight: Font.DemiBold
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }

    Label {
        objectName: "languageSaveError"
        visible: text !== ""
        text: card.settings && card.settings.saveError ? card.settings.saveError : ""
        color: card.Material.color(Material.Red)
        font.pixelSize: Theme.captionSize
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }

    Label {
        objectName: "languageExample"
        text: card.output === "bn" ? "Example: “আমি আসছি, পাঁচ মিনিট লাগবে।”"
            : card.output === "banglish" ? "Example: “ami aschi, pach minit lagbe.”"
            : "Example: “I am coming, it will take five minutes.”"
        font.pixelSize: Theme.noteSize
        color: card.Material.secondaryTextColor
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
}
