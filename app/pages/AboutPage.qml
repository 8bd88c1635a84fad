import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sorvani.Ui
import Sorvani.Pages

// What the tool does, its privacy rules and who makes it.
InfoPage {
    id: page

    // Where links go: open(url) of the program's LinkLauncher, or of a recording fake in tests
    // (which a LinkLauncher-typed property would refuse); null opens nothing.
    property var launcher: null
    property url iconSource: "qrc:/qt/qml/Sorvani/Pages/assets/icon.png"
    property string version: MakerContact.version
    property string makerWebsite: MakerContact.website
    property string privacyLink: MakerContact.privacyLink

    title: "About"

    RoundedImage {
        objectName: "aboutIcon"
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 110
        Layout.preferredHeight: 110
        source: page.iconSource
        radius: 22
        backdrop: page.Material.background
    }
    Item { Layout.preferredHeight: 12 }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: "সরভানি · Sorvani"
        font.pixelSize: Theme.appNameSize
        font.weight: 600
    }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: "Version " + page.version + " (beta)"
    }
    InfoHeading { text: "What it does" }
    InfoParagraph {
        text: "Sorvani" + " " + "turns your voice into a typed message. Speak in English, Bangla or "
              + "Banglish, and the text appears in your chat box in your chosen language: "
              + "English, বাংলা or Banglish."
    }
    InfoParagraph {
        text: "It works with Facebook, Messenger, WhatsApp, Imo, Viber, Instagram and any other "
              + "app where you can type."
    }
    InfoHeading { text: "Your privacy" }
    InfoParagraph {
        text: "Sorvani does not read, store or send your chats, and does not keep your voice. "
              + "Your voice is turned into text by your device’s speech service: Google on "
              + "Android, Apple on iPhone/iPad (these may use the internet), or fully offline on "
              + "computers."
    }
    InfoHeading { text: "Made by" }
    InfoParagraph { text: "Velmora · " + page.makerWebsite }
    Item { Layout.preferredHeight: 8 }
    Button {
        objectName: "privacyButton"
        text: "Privacy policy"
        // A text button in the accent colour, as links are.
        flat: true
        highlighted: true
        onClicked: if (page.launcher) page.launcher.open(page.privacyLink)
    }
}
