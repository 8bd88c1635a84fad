import QtQuick
import QtQuick.Controls
import QtTest
import Sorvani.Text

// The My Words page over in-memory lists: the real edits decide what is stored; the page shows
// chips and rows, the two error texts, and clears its fields as the user expects.
Item {
    id: root
    width: 480; height: 1400

    TestCase {
        id: testCase
        name: "MyWordsPage"
        when: windowShown

        Component {
            id: fakeLists
            QtObject {
                property var words: []
                property var corrections: []
                property var saves: []
                property string failure: ""
                function saveWords(list) {
                    saves = saves.concat([{ words: list }])
                    words = list
                    return failure
                }
                function saveCorrections(list) {
                    saves = saves.concat([{ corrections: list }])
                    corrections = list
                    return failure
                }
            }
        }

        Component {
            id: pageComponent
            MyWordsPage { width: 480; height: 1400 }
        }

        function make(words, corrections) {
            const lists = createTemporaryObject(fakeLists, root,
                                                { words: words || [], corrections: corrections || [] })
            const page = createTemporaryObject(pageComponent, root, { lists: lists })
            verify(page)
            return { lists: lists, page: page }
        }

        function chipWords(page) {
            const flow = findChild(page, "wordChips")
            const words = []
            for (let i = 0; i < flow.children.length; ++i) {
                const child = flow.children[i]
                if (child.word !== undefined)
                    words.push(child.word)
            }
            return words
        }

        function correctionTexts(page) {
            const texts = []
            const card = findChild(page, "correctionsCard")
            collect(card, "correctionText", texts)
            return texts
        }

        function collect(item, name, into) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === name)
                    into.push(child.text)
                collect(child, name, into)
            }
        }

        // Key clicks for ASCII text (they emit textEdited like a person's typing); Qt Test
        // has no key codes for Bengali letters, so those are set as the field's text.
        function type(field, text) {
            field.forceActiveFocus()
            if (/^[\x20-\x7e]*$/.test(text)) {
                for (let i = 0; i < text.length; ++i)
                    keyClick(text[i])
            } else {
                field.text += text
            }
        }

        function addWords(page, text) {
            const input = findChild(page, "wordInput")
            input.forceActiveFocus()
            input.text = text
            mouseClick(findChild(page, "addWordButton"))
        }

        function test_emptyLists() {
            const page = make().page
            verify(findChild(page, "noWords").visible)
            compare(findChild(page, "noWords").text, "No words yet.")
            verify(!findChild(page, "wordChips").visible)
            verify(findChild(page, "noCorrections").visible)
            compare(findChild(page, "noCorrections").text, "No corrections yet.")
            compare(page.title, "My Words & Auto-correct")
        }

        // Mirpur and নাহার become chips; Mirpur again adds none but clears the field; mirpur is
        // a word of its own.
        function test_addingWords() {
            const made = make()
            const page = made.page
            const input = findChild(page, "wordInput")

            addWords(page, "Mirpur, নাহার")
            compare(chipWords(page), ["Mirpur", "নাহার"])
            compare(made.lists.saves.length, 1)
            compare(input.text, "")
            verify(!findChild(page, "noWords").visible)

            addWords(page, "Mirpur")
            compare(chipWords(page), ["Mirpur", "নাহার"])
            compare(input.text, "")

            addWords(page, "mirpur")
            compare(chipWords(page), ["Mirpur", "নাহার", "mirpur"])
            compare(made.lists.words, ["Mirpur", "নাহার", "mirpur"])
        }

        // Only commas and spaces: the error shows, nothing is stored, the text stays; the next
        // keystroke in the field clears the error.
        function test_emptyWordInput() {
            const made = make(["Mirpur"])
            const page = made.page
            const input = findChild(page, "wordInput")
            addWords(page, " , ,, ")
            const error = findChild(page, "wordsError")
            verify(error.visible)
            compare(error.text, "Type a name or word first")
            compare(made.lists.saves.length, 0)
            compare(input.text, " , ,, ")

            input.forceActiveFocus()
            keyClick(Qt.Key_Backspace)
            verify(!error.visible)
        }

        // Enter in the word field adds like the button.
        function test_enterAddsWords() {
            const made = make()
            const input = findChild(made.page, "wordInput")
            type(input, "Gulshan")
            keyClick(Qt.Key_Return)
            compare(chipWords(made.page), ["Gulshan"])
            compare(input.text, "")
        }

        function test_removingWord() {
            const made = make(["Mirpur", "নাহার", "Mirpur"])
            const flow = findChild(made.page, "wordChips")
            let chip = null
            for (let i = 0; i < flow.children.length; ++i)
                if (flow.children[i].word === "Mirpur") { chip = flow.children[i]; break }
            mouseClick(findChild(chip, "chipDelete"))
            compare(made.lists.words, ["নাহার"])
            compare(chipWords(made.page), ["নাহার"])
        }

        // (teh, the) replaces (TEH, tea) and goes to the end; both fields are cleared.
        function test_replacingCorrection() {
            const made = make([], [{ from: "TEH", to: "tea" }, { from: "হার", to: "নাহার" },
                                   { from: "ok", to: "OK" }])
            const page = made.page
            compare(correctionTexts(page), ["TEH  →  tea", "হার  →  নাহার", "ok  →  OK"])

            const from = findChild(page, "fromInput")
            const to = findChild(page, "toInput")
            type(from, "teh")
            type(to, "the")
            mouseClick(findChild(page, "addCorrectionButton"))
            compare(correctionTexts(page), ["হার  →  নাহার", "ok  →  OK", "teh  →  the"])
            compare(from.text, "")
            compare(to.text, "")
        }

        // Enter in the `from` field adds nothing; Enter in the `to` field adds the pair.
        function test_enterInCorrectionFields() {
            const made = make()
            const page = made.page
            const from = findChild(page, "fromInput")
            type(from, "ওয়াপি")
            keyClick(Qt.Key_Return)
            compare(made.lists.saves.length, 0)
            verify(!findChild(page, "correctionError").visible)

            const to = findChild(page, "toInput")
            type(to, "ওয়াফি")
            keyClick(Qt.Key_Return)
            compare(correctionTexts(page), ["ওয়াপি  →  ওয়াফি"])
        }

        // A blank `to` shows the error; a keystroke in either field clears it.
        function test_correctionError_data() {
            return [
                { tag: "cleared by typing in from", field: "fromInput" },
                { tag: "cleared by typing in to", field: "toInput" }
            ]
        }

        function test_correctionError(data) {
            const made = make()
            const page = made.page
            type(findChild(page, "fromInput"), "teh")
            mouseClick(findChild(page, "addCorrectionButton"))
            const error = findChild(page, "correctionError")
            verify(error.visible)
            compare(error.text, "Fill in both boxes")
            compare(made.lists.saves.length, 0)
            compare(findChild(page, "fromInput").text, "teh")

            type(findChild(page, "wordInput"), "x")
            verify(error.visible)
            type(findChild(page, data.field), "e")
            verify(!error.visible)
        }

        function test_removingCorrection() {
            const made = make([], [{ from: "teh", to: "the" }, { from: "হার", to: "নাহার" }])
            const buttons = []
            const card = findChild(made.page, "correctionsCard")
            function find(item) {
                for (let i = 0; i < item.children.length; ++i) {
                    if (item.children[i].objectName === "removeCorrection")
                        buttons.push(item.children[i])
                    find(item.children[i])
                }
            }
            find(card)
            compare(buttons.length, 2)
            compare(buttons[1].ToolTip.text, "Remove")
            mouseClick(buttons[1])
            compare(correctionTexts(made.page), ["teh  →  the"])
        }

        // A write that fails says so under the field and keeps what was typed.
        function test_saveFailure() {
            const made = make()
            made.lists.failure = "Not saved: No space left on device"
            addWords(made.page, "Mirpur")
            compare(findChild(made.page, "wordsError").text, "Not saved: No space left on device")
            compare(findChild(made.page, "wordInput").text, "Mirpur")
        }

        function test_texts() {
            const page = make().page
            compare(findChild(page, "wordInput").placeholderText, "e.g. ওয়াফি, নাহার, Mirpur")
            compare(findChild(page, "fromInput").placeholderText, "e.g. ওয়াপি")
            compare(findChild(page, "toInput").placeholderText, "e.g. ওয়াফি")
            compare(findChild(page, "tip").text, "Tip: wait for the buzz and “Speak now” before talking, speak at a normal pace, and keep the internet on – the online engine understands Bangla best.")
            compare(findChild(findChild(page, "wordsCard"), "sectionTitle").text, "My Words · আমার শব্দ")
            compare(findChild(findChild(page, "correctionsCard"), "sectionTitle").text, "Auto-correct · নিজে ঠিক করুন")
        }
    }
}
