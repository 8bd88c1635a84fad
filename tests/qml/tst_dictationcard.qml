import QtQuick
import QtQuick.Controls
import QtTest
import Sorvani.Engines

// Which face the dictation card shows for the engine flags and the download progress, and what
// its buttons ask of the controller, bound to a fake controller the way the home screen binds
// the real one.
Item {
    id: root
    width: 480; height: 400

    TestCase {
        id: testCase
        name: "DictationCard"
        when: windowShown
        width: 480; height: 400

        readonly property var english: ({ displayName: "English speech engine", sizeMb: 466 })
        readonly property var bangla: ({ displayName: "Bangla speech engine", sizeMb: 424 })

        Component {
            id: fakeController
            QtObject {
                property bool recording: false
                property bool converting: false
                property bool engineKnown: false
                property bool engineInstalled: false
                property bool downloading: false
                property real downloadFraction: 0
                property string status: "Click in a chat box, then press Ctrl + Alt + K (or the mic). Press again to stop."
                property int toggles: 0
                property int downloads: 0
                property var compactCalls: []
                function toggle() { toggles += 1 }
                // Like the real controller, a download shows its progress before anything is
                // waited for.
                function downloadEngine() { downloads += 1; downloading = true; downloadFraction = 0 }
                function setCompact(on) { compactCalls = compactCalls.concat([on]) }
            }
        }

        // The selected speech engine as the home screen reads it.
        Component {
            id: fakeEngine
            QtObject {
                property string displayName
                property real sizeMb
            }
        }

        Component {
            id: cardComponent
            DictationCard { width: 440 }
        }

        function make(properties, engineData) {
            const controller = createTemporaryObject(fakeController, root, properties)
            const engine = createTemporaryObject(fakeEngine, root, engineData || english)
            const card = createTemporaryObject(cardComponent, root)
            verify(card)
            card.engineKnown = Qt.binding(() => controller.engineKnown)
            card.engineInstalled = Qt.binding(() => controller.engineInstalled)
            card.downloading = Qt.binding(() => controller.downloading)
            card.downloadFraction = Qt.binding(() => controller.downloadFraction)
            card.statusText = Qt.binding(() => controller.status)
            card.recording = Qt.binding(() => controller.recording)
            card.converting = Qt.binding(() => controller.converting)
            card.engineName = Qt.binding(() => engine.displayName)
            card.engineSizeMb = Qt.binding(() => engine.sizeMb)
            card.toggleRequested.connect(controller.toggle)
            card.downloadRequested.connect(controller.downloadEngine)
            card.compactRequested.connect(() => controller.setCompact(true))
            return { controller: controller, card: card, engine: engine }
        }

        function visibleIn(card, name) {
            const item = findChild(card, name)
            verify(item, name)
            return item.visible
        }

        function test_face_data() {
            return [
                { tag: "not yet determined", known: false, installed: false, downloading: false,
                  progress: 0, setup: false, button: false, bar: false },
                { tag: "not yet determined during a download", known: false, installed: false,
                  downloading: true, progress: 0.4, setup: false, button: false, bar: false },
                { tag: "missing", known: true, installed: false, downloading: false, progress: 0,
                  setup: true, button: true, bar: false },
                { tag: "missing, a fraction left without a download", known: true, installed: false,
                  downloading: false, progress: 1, setup: true, button: true, bar: false },
                { tag: "missing, download at 0", known: true, installed: false, downloading: true,
                  progress: 0, setup: true, button: false, bar: true },
                { tag: "missing, download at 0.6", known: true, installed: false, downloading: true,
                  progress: 0.6, setup: true, button: false, bar: true },
                { tag: "installed", known: true, installed: true, downloading: false, progress: 0,
                  setup: false, button: false, bar: false },
                { tag: "installed while a download still reports", known: true, installed: true,
                  downloading: true, progress: 1, setup: false, button: false, bar: false }
            ]
        }

        function test_face(data) {
            const made = make({ engineKnown: data.known, engineInstalled: data.installed,
                                downloading: data.downloading, downloadFraction: data.progress })
            const card = made.card
            compare(visibleIn(card, "setupFace"), data.setup)
            compare(visibleIn(card, "dictationFace"), !data.setup)
            compare(visibleIn(card, "downloadButton"), data.button)
            compare(visibleIn(card, "downloadProgress"), data.bar)
            if (data.bar)
                fuzzyCompare(findChild(card, "downloadProgress").value, data.progress, 0.0001)
            compare(visibleIn(card, "micButton"), !data.setup)
        }

        function test_setupTexts_data() {
            return [
                { tag: "English engine", engine: english,
                  sentence: "One-time setup: download the free offline English speech engine (about 466 MB, works without internet afterwards).",
                  button: "Download English speech engine" },
                { tag: "Bangla engine", engine: bangla,
                  sentence: "One-time setup: download the free offline Bangla speech engine (about 424 MB, works without internet afterwards).",
                  button: "Download Bangla speech engine" }
            ]
        }

        function test_setupTexts(data) {
            const made = make({ engineKnown: true, engineInstalled: false,
                                status: "Download failed: Exception: Download failed (404)" },
                              data.engine)
            compare(findChild(made.card, "setupSentence").text, data.sentence)
            compare(findChild(made.card, "downloadButton").text, data.button)
            const status = findChild(made.card, "setupStatus")
            compare(status.text, "Download failed: Exception: Download failed (404)")
            compare(status.font.pixelSize, 12)
        }

        // The name and size follow the engine object whenever it changes, e.g. after a language
        // change selected the other engine.
        function test_setupFollowsSelectedEngine() {
            const made = make({ engineKnown: true, engineInstalled: false }, english)
            made.engine.displayName = bangla.displayName
            made.engine.sizeMb = bangla.sizeMb
            compare(findChild(made.card, "downloadButton").text, "Download Bangla speech engine")
            verify(findChild(made.card, "setupSentence").text.indexOf("about 424 MB") > 0)
        }

        // Pressing the button replaces it at once by an empty bar, so it cannot be pressed twice.
        function test_downloadPressedOnce() {
            const made = make({ engineKnown: true, engineInstalled: false })
            const button = findChild(made.card, "downloadButton")
            mouseClick(button)
            compare(made.controller.downloads, 1)
            verify(!button.visible)
            const bar = findChild(made.card, "downloadProgress")
            verify(bar.visible)
            compare(bar.value, 0)
            mouseClick(button)
            compare(made.controller.downloads, 1)

            // The download ends: flag true and the ready text under the mic button.
            made.controller.status = "Speech engine ready."
            made.controller.downloading = false
            made.controller.engineInstalled = true
            verify(visibleIn(made.card, "micButton"))
            compare(findChild(made.card, "dictationStatus").text, "Speech engine ready.")
        }

        // A failed download brings the button back with the failure in the status line.
        function test_failedDownloadShowsButtonAgain() {
            const made = make({ engineKnown: true, engineInstalled: false, downloading: true,
                                downloadFraction: 0.2 })
            made.controller.status = "Download failed: Exception: Download failed (404)"
            made.controller.downloading = false
            made.controller.engineInstalled = false
            verify(visibleIn(made.card, "downloadButton"))
            verify(!visibleIn(made.card, "downloadProgress"))
            compare(findChild(made.card, "setupStatus").text,
                    "Download failed: Exception: Download failed (404)")
        }

        function test_dictationFace() {
            const made = make({ engineKnown: true, engineInstalled: true, converting: true,
                                status: "Converting…" })
            const status = findChild(made.card, "dictationStatus")
            compare(status.text, "Converting…")
            compare(status.horizontalAlignment, Text.AlignHCenter)
            const compact = findChild(made.card, "compactButton")
            compare(compact.text, "Floating mic (stays on top of chats)")
            // The compact switch stays usable while a recording is being converted.
            verify(compact.enabled)
            mouseClick(compact)
            compare(made.controller.compactCalls, [true])
            const mic = findChild(made.card, "micButton")
            compare(mic.diameter, 84)
            verify(!mic.enabled)
            mouseClick(mic)
            compare(made.controller.toggles, 0)
        }
    }
}
