import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Sorvani.Pages

// How to reach the maker: e-mail, phone and the web site.
InfoPage {
    id: page

    // Where links go: open(url) of the program's LinkLauncher, or of a recording fake in tests
    // (which a LinkLauncher-typed property would refuse); null opens nothing.
    property var launcher: null
    property string version: MakerContact.version
    property string supportEmail: MakerContact.supportEmail
    property string supportPhone: MakerContact.supportPhone
    property string websiteHost: MakerContact.websiteHost

    title: "Contact"

    InfoParagraph { text: "Contact Velmora." }
    Item { Layout.preferredHeight: 8 }
    ContactRow {
        objectName: "emailRow"
        iconName: "mail"
        title: "Email"
        detail: page.supportEmail
        onClicked: if (page.launcher) page.launcher.open(MakerContact.emailLink(page.supportEmail))
    }
    ContactRow {
        objectName: "phoneRow"
        iconName: "phone"
        title: "Phone / WhatsApp"
        detail: page.supportPhone
        onClicked: if (page.launcher) page.launcher.open(MakerContact.phoneLink(page.supportPhone))
    }
    // Shown like the others but deliberately without an action.
    ContactRow {
        objectName: "websiteRow"
        iconName: "globe"
        title: "Website"
        detail: page.websiteHost
    }
    Item { Layout.preferredHeight: 12 }
    InfoParagraph {
        text: "When you write to us, please mention your app version (" + page.version
              + ") and your device type."
    }
}
