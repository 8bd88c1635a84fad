// The delegates below see the page's ids: they are only ever made by the page's own repeaters.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sorvani.Ui
import Sorvani.Text

// "My Words & Auto-correct": edits the word list and the corrections. Every change is stored at
// once through `lists`; the page itself keeps only its input fields and their error texts.
Page {
    id: page

    // The stored lists: words, corrections ([{ from, to }]); saveWords(list) and
    // saveCorrections(list) store a new list and return an error text, empty on success.
    // MyWordsLists in the program, a fake in tests (which a MyWordsLists-typed property would
    // refuse).
    property var lists

    property string wordsError
    property string correctionError

    signal back()

    objectName: "myWordsPage"
    title: "My Words & Auto-correct"

    function addWords() {
        const result = MyWordsRules.addWords(lists.words, wordInput.text)
        if (result.error) {
            wordsError = result.error
            return
        }
        const failure = lists.saveWords(result.words)
        if (failure) {
            wordsError = failure
            return
        }
        wordInput.clear()
        wordsError = ""
    }

    function removeWord(word) {
        wordsError = lists.saveWords(MyWordsRules.removeWord(lists.words, word))
    }

    function addCorrection() {
        const result = MyWordsRules.addCorrection(lists.corrections, fromInput.text, toInput.text)
        if (result.error) {
            correctionError = result.error
            return
        }
        const failure = lists.saveCorrections(result.corrections)
        if (failure) {
            correctionError = failure
            return
        }
        fromInput.clear()
        toInput.clear()
        correctionError = ""
    }

    function removeCorrection(from) {
        correctionError = lists.saveCorrections(MyWordsRules.removeCorrection(lists.corrections, from))
    }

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

        ColumnLayout {
            width: Math.min(620, scroller.availableWidth - 32)
            x: (scroller.availableWidth - width) / 2
            spacing: 16

            Item { implicitHeight: 0 }

            SectionCard {
                objectName: "wordsCard"
                title: "My Words · আমার শব্দ"
                icon: "qrc:/qt/qml/Sorvani/Text/icons/record_voice_over_outlined.svg"

                Label {
                    text: "Names and words you say often – family names, places, shops. Sorvani tells the speech engine to listen for them."
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }

                RowLayout {
                    spacing: 8
                    Layout.fillWidth: true

                    ColumnLayout {
                        spacing: 0
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop

                        TextField {
                            id: wordInput
                            objectName: "wordInput"
                            placeholderText: "e.g. ওয়াফি, নাহার, Mirpur"
                            Layout.fillWidth: true
                            onTextEdited: page.wordsError = ""
                            onAccepted: page.addWords()
                        }
                        Label {
                            objectName: "wordsError"
                            visible: page.wordsError !== ""
                            text: page.wordsError
                            color: page.Material.color(Material.Red)
                            font.pixelSize: Theme.captionSize
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                        }
                    }
                    Button {
                        objectName: "addWordButton"
                        text: "Add"
                        highlighted: true
                        Layout.alignment: Qt.AlignTop
                        onClicked: page.addWords()
                    }
                }

                Label {
                    objectName: "noWords"
                    visible: page.lists && page.lists.words.length === 0
                    text: "No words yet."
                    color: page.Material.secondaryTextColor
                }

                Flow {
                    objectName: "wordChips"
                    visible: page.lists && page.lists.words.length > 0
                    spacing: 8
                    Layout.fillWidth: true

                    Repeater {
                        model: page.lists ? page.lists.words : []

                        WordChip {
                            required property string modelData
                            word: modelData
                            onRemoveRequested: (word) => page.removeWord(word)
                        }
                    }
                }

                Label {
                    objectName: "promptNote"
                    readonly property int leftOut: page.lists ? page.lists.wordsLeftOutOfPrompt : 0
                    visible: leftOut > 0
                    text: "The speech engine can listen for only so many words: the last "
                          + leftOut + (leftOut === 1 ? " word is" : " words are")
                          + " left out. Remove words you no longer need."
                    color: page.Material.secondaryTextColor
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }

            SectionCard {
                objectName: "correctionsCard"
                title: "Auto-correct · নিজে ঠিক করুন"
                icon: "qrc:/qt/qml/Sorvani/Text/icons/spellcheck.svg"

                Label {
                    text: "If the app keeps writing a word wrong, tell it once. Example: when it writes “হার”, change it to “নাহার”."
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }

                Label {
                    text: "When the app writes…"
                    font.pixelSize: Theme.captionSize
                    color: page.Material.secondaryTextColor
                }
                TextField {
                    id: fromInput
                    objectName: "fromInput"
                    placeholderText: "e.g. ওয়াপি"
                    Layout.fillWidth: true
                    onTextEdited: page.correctionError = ""
                    // Enter here adds nothing: the pair is not complete yet.
                }

                Label {
                    text: "…change it to"
                    font.pixelSize: Theme.captionSize
                    color: page.Material.secondaryTextColor
                }
                TextField {
                    id: toInput
                    objectName: "toInput"
                    placeholderText: "e.g. ওয়াফি"
                    Layout.fillWidth: true
                    onTextEdited: page.correctionError = ""
                    onAccepted: page.addCorrection()
                }
                Label {
                    objectName: "correctionError"
                    visible: page.correctionError !== ""
                    text: page.correctionError
                    color: page.Material.color(Material.Red)
                    font.pixelSize: Theme.captionSize
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }

                Button {
                    objectName: "addCorrectionButton"
                    text: "Add correction"
                    icon.source: "qrc:/qt/qml/Sorvani/Text/icons/add.svg"
                    Layout.alignment: Qt.AlignRight
                    onClicked: page.addCorrection()
                }

                Label {
                    objectName: "noCorrections"
                    visible: page.lists && page.lists.corrections.length === 0
                    text: "No corrections yet."
                    color: page.Material.secondaryTextColor
                }

                Repeater {
                    objectName: "correctionRows"
                    model: page.lists ? page.lists.corrections : []

                    RowLayout {
                        id: correctionRow
                        required property var modelData
                        spacing: 4
                        Layout.fillWidth: true

                        Label {
                            objectName: "correctionText"
                            text: correctionRow.modelData.from + "  →  " + correctionRow.modelData.to
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                        }
                        ToolButton {
                            objectName: "removeCorrection"
                            icon.source: "qrc:/qt/qml/Sorvani/Text/icons/delete_outlined.svg"
                            Accessible.name: "Remove"
                            ToolTip.visible: hovered
                            ToolTip.text: "Remove"
                            onClicked: page.removeCorrection(correctionRow.modelData.from)
                        }
                    }
                }
            }

            Label {
                objectName: "tip"
                text: "Tip: wait for the buzz and “Speak now” before talking, speak at a normal pace, and keep the internet on – the online engine understands Bangla best."
                wrapMode: Text.Wrap
                font.pixelSize: Theme.noteSize
                color: page.Material.secondaryTextColor
                Layout.fillWidth: true
                Layout.bottomMargin: 16
            }
        }
    }
}
