import QtQuick
import QtQuick.Controls
import QtTest
import Sorvani.Pages

// The three information pages: every text in order, the links they open and the row that
// opens nothing.
Item {
    id: scene
    width: 480; height: 760

    TestCase {
        id: testCase
        name: "InfoPages"
        when: windowShown

        Component {
            id: fakeLauncher
            QtObject {
                property var opened: []
                function open(url) { opened = opened.concat([url]) }
            }
        }
        Component { id: aboutComponent; AboutPage { width: scene.width; height: scene.height } }
        Component { id: howToComponent; HowToUsePage { width: scene.width; height: scene.height } }
        Component { id: contactComponent; ContactPage { width: scene.width; height: scene.height } }

        function makePage(component, properties) {
            const page = createTemporaryObject(component, scene, properties || {})
            verify(page)
            waitForRendering(page)
            return page
        }

        // The texts of the page body in reading order.
        function texts(item) {
            let found = []
            if (item.lineCount !== undefined && item.text !== undefined && item.visible)
                found.push(item.text)
            for (let i = 0; i < item.children.length; ++i)
                found = found.concat(texts(item.children[i]))
            return found
        }

        function compareTexts(page, expected) {
            const actual = texts(findChild(page, "pageBody"))
            for (let i = 0; i < Math.max(actual.length, expected.length); ++i)
                compare(actual[i], expected[i], "text " + (i + 1))
        }

        function test_about() {
            const page = makePage(aboutComponent, { makerWebsite: "https://maker.test" })
            compare(page.title, "About")
            compare(findChild(page, "pageTitle").text, "About")
            compareTexts(page, [
                "সরভানি · Sorvani",
                "Version 1.0.2 (beta)",
                "What it does",
                "Sorvani turns your voice into a typed message. Speak in English, Bangla or "
                    + "Banglish, and the text appears in your chat box in your chosen language: "
                    + "English, বাংলা or Banglish.",
                "It works with Facebook, Messenger, WhatsApp, Imo, Viber, Instagram and any other "
                    + "app where you can type.",
                "Your privacy",
                "Sorvani does not read, store or send your chats, and does not keep your voice. "
                    + "Your voice is turned into text by your device’s speech service: Google on "
                    + "Android, Apple on iPhone/iPad (these may use the internet), or fully offline "
                    + "on computers.",
                "Made by",
                "Velmora · https://maker.test",
                "Privacy policy",
            ])
            const icon = findChild(page, "aboutIcon")
            compare(icon.width, 110)
            compare(icon.height, 110)
            compare(icon.radius, 22)
            const body = findChild(page, "pageBody")
            compare(icon.x + icon.width / 2, body.width / 2)
            compare(findChild(page, "privacyButton").text, "Privacy policy")
        }

        function test_privacyLink() {
            const launcher = createTemporaryObject(fakeLauncher, testCase)
            const page = makePage(aboutComponent, { launcher: launcher })
            const button = findChild(page, "privacyButton")
            page.contentItem.contentY = page.contentItem.contentHeight - page.contentItem.height
            waitForRendering(page)
            mouseClick(button)
            compare(launcher.opened.length, 1)
            verify(/^https:\/\/[^/]+\/sorvani\/privacy\.html$/.test(launcher.opened[0]),
                   launcher.opened[0])
        }

        function test_howToUseNamesTheChosenShortcut_data() {
            return [
                { tag: "pressed", hold: false,
                  steps: ["Press Alt + Shift + J (or click the floating mic) and speak.",
                          "Press Alt + Shift + J again (or click ⏹) when you finish."] },
                { tag: "held to talk", hold: true,
                  steps: ["Hold Alt + Shift + J (or click the floating mic) and speak.",
                          "Let go of Alt + Shift + J (or click ⏹) when you finish."] },
            ]
        }
        function test_howToUseNamesTheChosenShortcut(data) {
            const page = makePage(howToComponent,
                                  { shortcut: "Alt + Shift + J", holdToTalk: data.hold })
            const shown = texts(findChild(page, "pageBody"))
            const at = shown.indexOf("Every message")
            compare(shown.slice(at + 3, at + 7), ["2.", data.steps[0], "3.", data.steps[1]])
        }

        function test_howToUse() {
            const page = makePage(howToComponent)
            compare(page.title, "How to Use")
            compareTexts(page, [
                "One-time set-up",
                "1.", "Open Sorvani and log in.",
                "2.", "Click “Download speech engine” once (free, works offline afterwards).",
                "3.", "Choose your default language: English, বাংলা or Banglish.",
                "4.", "Press Min. Sorvani keeps running in the background until you press Close.",
                "Every message",
                "1.", "Open Facebook, Messenger, WhatsApp, Viber… and click in the chat box.",
                "2.", "Press Ctrl + Alt + K (or click the floating mic) and speak.",
                "3.", "Press Ctrl + Alt + K again (or click ⏹) when you finish.",
                "4.", "Sorvani converts your voice and pastes the text into the chat box.",
                "5.", "Check the text and press Send. Repeat for every message.",
                "Tips",
                "• Change the default language any time on the home screen (or the “Text in” key "
                    + "on the Android keyboard). The last language you choose is kept when you "
                    + "close the app.",
                "• “I speak” tells the app which language you will talk in. Choose বাংলা / "
                    + "Banglish for Bangla or mixed speech.",
                "• Speak clearly, not too fast, in a quiet place. Pause briefly between sentences.",
                "• Close (✕) stops Sorvani in all chat apps until you open it again.",
                "• Forgot your password? Uninstall and reinstall to get a new login.",
            ])
        }

        // Blocks keep their sizes: headings 17/600, the number column 26 wide and bold.
        function test_blockStyles() {
            const page = makePage(howToComponent)
            const body = findChild(page, "pageBody")
            const heading = body.children[0]
            compare(heading.font.pixelSize, 17)
            compare(heading.font.weight, 600)
            compare(heading.topPadding, 18)
            compare(heading.bottomPadding, 6)
            const number = findChild(body, "stepNumber")
            compare(number.width, 26)
            compare(number.font.weight, 600)
            const stepText = findChild(body, "stepText")
            compare(stepText.lineHeight, 1.5)
            compare(stepText.mapToItem(body, 0, 0).x, 26)
            compare(stepText.width, body.width - 26)
        }

        function test_bodyWidth_data() {
            return [
                { tag: "narrow window", width: 380, body: 340 },
                { tag: "default window", width: 480, body: 440 },
                { tag: "maximized window", width: 1600, body: 620 },
            ]
        }
        function test_bodyWidth(data) {
            const page = makePage(aboutComponent)
            page.width = data.width
            waitForRendering(page)
            const body = findChild(page, "pageBody")
            compare(body.width, data.body)
            compare(body.x, (data.width - data.body) / 2)
            compare(body.y, 20)
        }

        function test_contact() {
            const page = makePage(contactComponent, {
                supportEmail: "help@maker.test", supportPhone: "+880 17 1234-5678",
                websiteHost: "www.maker.test"
            })
            compare(page.title, "Contact")
            compareTexts(page, [
                "Contact Velmora.",
                "Email", "help@maker.test",
                "Phone / WhatsApp", "+880 17 1234-5678",
                "Website", "www.maker.test",
                "When you write to us, please mention your app version (1.0.2) and your device type.",
            ])
        }

        function test_contactLinks_data() {
            return [
                { tag: "mail subject is percent-encoded", row: "emailRow",
                  email: "help@maker.test", phone: "+880 17 1234-5678",
                  url: "mailto:help@maker.test?subject=Sorvani%201.0.2" },
                { tag: "phone keeps the plus and the digits", row: "phoneRow",
                  email: "help@maker.test", phone: "+880 17 1234-5678",
                  url: "tel:+8801712345678" },
                { tag: "phone with brackets and dots", row: "phoneRow",
                  email: "help@maker.test", phone: "(+44) 20.7946-0958",
                  url: "tel:+442079460958" },
            ]
        }
        function test_contactLinks(data) {
            const launcher = createTemporaryObject(fakeLauncher, testCase)
            const page = makePage(contactComponent, {
                launcher: launcher, supportEmail: data.email, supportPhone: data.phone
            })
            mouseClick(findChild(page, data.row))
            compare(launcher.opened, [data.url])
        }

        function test_websiteRowDoesNothing() {
            const launcher = createTemporaryObject(fakeLauncher, testCase)
            const page = makePage(contactComponent, { launcher: launcher })
            const row = findChild(page, "websiteRow")
            verify(row.enabled, "shown enabled")
            const before = texts(page)
            mouseClick(row)
            wait(50)
            compare(launcher.opened, [])
            compare(texts(page), before)
            verify(page.visible)
        }

        // The rows show the build's own values by default.
        function test_contactDefaults() {
            const page = makePage(contactComponent)
            compare(page.supportEmail, MakerContact.supportEmail)
            compare(page.supportPhone, MakerContact.supportPhone)
            compare(page.websiteHost, MakerContact.websiteHost)
            verify(page.supportEmail.indexOf("@") > 0)
        }
    }
}
