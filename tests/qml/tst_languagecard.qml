import QtQuick
import QtQuick.Controls
import QtTest
import Sorvani.Text

// The language card over in-memory settings that store like the real ones (the output pick
// applies the real coupling rule): what is selected, the warning, the example, the callback.
Item {
    id: root
    width: 480; height: 600

    TestCase {
        id: testCase
        name: "LanguageCard"
        when: windowShown

        readonly property string warningText: "On computers, English speech is typed in English. To get বাংলা or Banglish text, choose “বাংলা / Banglish” above and speak Bangla."

        Component {
            id: fakeSettings
            QtObject {
                property string outputLanguage: "en"
                property string spokenLanguage: "bn-BD"
                property var writes: []
                function pickOutputLanguage(value) {
                    writes = writes.concat(["sv_language=" + value])
                    outputLanguage = value
                    const spoken = LanguageRules.spokenAfterOutputPick(value, spokenLanguage)
                    if (spoken !== "") {
                        writes = writes.concat(["sv_speak_lang=" + spoken])
                        spokenLanguage = spoken
                    }
                }
                function pickSpokenLanguage(value) {
                    writes = writes.concat(["sv_speak_lang=" + value])
                    spokenLanguage = value
                }
            }
        }

        Component {
            id: cardComponent
            LanguageCard { width: 440 }
        }

        SignalSpy { id: chosen; signalName: "languageChosen" }

        function make(output, spoken) {
            const settings = createTemporaryObject(fakeSettings, root,
                                                   { outputLanguage: output, spokenLanguage: spoken })
            const card = createTemporaryObject(cardComponent, root, { settings: settings })
            verify(card)
            chosen.clear()
            chosen.target = card
            return { settings: settings, card: card }
        }

        function segment(card, value) {
            const button = findChild(card, "segment_" + value)
            verify(button, value)
            return button
        }

        function selected(card, values) {
            return values.filter(value => segment(card, value).checked)
        }

        function test_showsStoredValues_data() {
            return [
                { tag: "defaults", output: "en", spoken: "bn-BD" },
                { tag: "Bangla", output: "bn", spoken: "bn-BD" },
                { tag: "Banglish", output: "banglish", spoken: "bn-BD" },
                { tag: "English speech", output: "en", spoken: "en-US" }
            ]
        }

        function test_showsStoredValues(data) {
            const card = make(data.output, data.spoken).card
            compare(selected(card, ["en", "bn", "banglish"]), [data.output])
            compare(selected(card, ["bn-BD", "en-US"]), [data.spoken])
            compare(segment(card, "bn").text, "বাংলা")
            compare(segment(card, "bn-BD").text, "বাংলা / Banglish")
        }

        // Picking বাংলা while English is spoken switches the spoken selector, with no warning;
        // picking English speech afterwards keeps বাংলা and shows the warning.
        function test_couplingAndWarning() {
            const made = make("en", "en-US")
            const card = made.card
            const warning = findChild(card, "languageWarning")
            verify(!warning.visible)

            mouseClick(segment(card, "bn"))
            compare(made.settings.writes, ["sv_language=bn", "sv_speak_lang=bn-BD"])
            compare(selected(card, ["en", "bn", "banglish"]), ["bn"])
            compare(selected(card, ["bn-BD", "en-US"]), ["bn-BD"])
            verify(!warning.visible)
            compare(chosen.count, 1)

            mouseClick(segment(card, "en-US"))
            compare(made.settings.writes, ["sv_language=bn", "sv_speak_lang=bn-BD",
                                           "sv_speak_lang=en-US"])
            compare(selected(card, ["en", "bn", "banglish"]), ["bn"])
            compare(selected(card, ["bn-BD", "en-US"]), ["en-US"])
            verify(warning.visible)
            compare(warning.text, warningText)
            compare(warning.font.weight, Font.DemiBold)
            compare(chosen.count, 2)

            // English output ends the warning; English speech stays.
            mouseClick(segment(card, "en"))
            verify(!warning.visible)
            compare(selected(card, ["bn-BD", "en-US"]), ["en-US"])
            compare(chosen.count, 3)
        }

        function test_warningOnlyForOneCombination_data() {
            return [
                { tag: "en + bn-BD", output: "en", spoken: "bn-BD", warns: false },
                { tag: "bn + bn-BD", output: "bn", spoken: "bn-BD", warns: false },
                { tag: "banglish + bn-BD", output: "banglish", spoken: "bn-BD", warns: false },
                { tag: "en + en-US", output: "en", spoken: "en-US", warns: false },
                { tag: "bn + en-US", output: "bn", spoken: "en-US", warns: true },
                { tag: "banglish + en-US", output: "banglish", spoken: "en-US", warns: true },
                { tag: "bn + stored bn", output: "bn", spoken: "bn", warns: false }
            ]
        }

        function test_warningOnlyForOneCombination(data) {
            const card = make(data.output, data.spoken).card
            compare(findChild(card, "languageWarning").visible, data.warns)
        }

        function test_example_data() {
            return [
                { tag: "en", output: "en", text: "Example: “I am coming, it will take five minutes.”" },
                { tag: "bn", output: "bn", text: "Example: “আমি আসছি, পাঁচ মিনিট লাগবে।”" },
                { tag: "banglish", output: "banglish", text: "Example: “ami aschi, pach minit lagbe.”" },
                { tag: "unknown stored value", output: "fr", text: "Example: “I am coming, it will take five minutes.”" }
            ]
        }

        function test_example(data) {
            const card = make(data.output, "bn-BD").card
            compare(findChild(card, "languageExample").text, data.text)
        }

        // The selected segment stays selected when pressed again, and nothing is stored.
        function test_pressingSelectedSegmentStoresNothing() {
            const made = make("banglish", "bn-BD")
            mouseClick(segment(made.card, "banglish"))
            mouseClick(segment(made.card, "bn-BD"))
            compare(made.settings.writes, [])
            compare(chosen.count, 0)
            compare(selected(made.card, ["en", "bn", "banglish"]), ["banglish"])
        }

        function test_titleAndLabels() {
            const card = make("en", "bn-BD").card
            compare(findChild(card, "sectionTitle").text, "Default text language")
        }
    }
}
