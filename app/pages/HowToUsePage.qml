import QtQuick
import QtQuick.Controls

// The one-time set-up, the steps of every message, and tips.
InfoPage {
    // The global shortcut as the texts name it, and whether it is held while speaking.
    property string shortcut: "Ctrl + Alt + K"
    property bool holdToTalk: false

    title: "How to Use"

    InfoHeading { text: "One-time set-up" }
    InfoStep { number: 1; text: "Open Sorvani and log in." }
    InfoStep { number: 2; text: "Click “Download speech engine” once (free, works offline afterwards)." }
    InfoStep { number: 3; text: "Choose your default language: English, বাংলা or Banglish." }
    InfoStep {
        number: 4
        text: "Press Min. Sorvani keeps running in the background until you press Close."
    }

    InfoHeading { text: "Every message" }
    InfoStep {
        number: 1
        text: "Open Facebook, Messenger, WhatsApp, Viber… and click in the chat box."
    }
    InfoStep {
        number: 2
        text: (holdToTalk ? "Hold " : "Press ") + shortcut
              + " (or click the floating mic) and speak."
    }
    InfoStep {
        number: 3
        text: holdToTalk ? "Let go of " + shortcut + " (or click ⏹) when you finish."
                         : "Press " + shortcut + " again (or click ⏹) when you finish."
    }
    InfoStep { number: 4; text: "Sorvani converts your voice and pastes the text into the chat box." }
    InfoStep { number: 5; text: "Check the text and press Send. Repeat for every message." }

    InfoHeading { text: "Tips" }
    InfoParagraph {
        text: "• Change the default language any time on the home screen (or the “Text in” key on "
              + "the Android keyboard). The last language you choose is kept when you close the app."
    }
    InfoParagraph {
        text: "• “I speak” tells the app which language you will talk in. Choose বাংলা / Banglish "
              + "for Bangla or mixed speech."
    }
    InfoParagraph {
        text: "• Speak clearly, not too fast, in a quiet place. Pause briefly between sentences."
    }
    InfoParagraph { text: "• Close (✕) stops Sorvani in all chat apps until you open it again." }
    InfoParagraph { text: "• Forgot your password? Uninstall and reinstall to get a new login." }
}
