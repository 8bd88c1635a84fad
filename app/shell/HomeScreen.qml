import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Sorvani.Dictation
import Sorvani.Engines
import Sorvani.Pages
import Sorvani.Settings
import Sorvani.Text
import Sorvani.Ui
import Sorvani.Shell

// The main screen: the menu bar, then a centred column with the language card, the dictation
// card, the entry to My Words and the logged-in line. Pages opened from here (My Words, the
// information and account pages) are pushed on top of it and return to it.
Item {
    id: home

    // The application state (logout(), the account).
    required property AppState appState
    // The dictation: the card shows its state and passes its presses on.
    required property DictationController controller
    // Where the settings are read and written.
    required property PreferencesStore store
    // Where the information pages' links go.
    required property LinkLauncher launcher
    // The entry that starts Sorvani with the session, for the Settings page.
    required property StartupSetting startup
    // The microphone recordings use, for the Settings page.
    required property MicrophoneChoice microphones

    objectName: "homeScreen"

    // Pushes a full page on top of the home screen; nothing waits for it to close.
    function openPage(page, properties) {
        return pages.push(page, properties || {})
    }

    function openSettings() {
        return openPage(settingsPage, { store: home.store, dictation: home.controller,
                                        startup: home.startup, microphones: home.microphones })
    }

    function openMyWords() {
        const page = openPage(myWordsPage)
        page.lists = myWordsLists.createObject(page, { store: home.store })
    }

    function onLanguageChosen() {
        // Not waited for: the controller's notification redraws the card when the flag arrives.
        controller.refreshEngineInstalled()
    }

    // What the screen shows from the preferences follows every change of the store (a pick
    // here, a login change, a reload on activation) at once; unchanged values redraw nothing,
    // and nothing runs while nothing changes.
    LanguageChoice { id: language; store: home.store }
    SelectedEngineInfo { id: selectedEngine; store: home.store }
    StoredUserName { id: userName; store: home.store }

    Connections {
        target: home.controller
        // The flag may refer to another engine than the one last shown.
        function onEngineInstalledChanged() { selectedEngine.refresh() }
    }

    StackView {
        id: pages
        objectName: "homePages"
        anchors.fill: parent
        initialItem: homePage
    }

    // The screen under the pushed pages; the view takes it over as its first item. An object
    // rather than a component, so that it sees this screen's properties.
    Page {
        id: homePage
        objectName: "homePage"
        // Hidden under a pushed page, the column can lose its height and the view its
        // place; the reader comes back to where they were.
        property real keptScroll: 0
        StackView.onDeactivating: keptScroll = (scroller.contentItem as Flickable).contentY
        StackView.onActivated: (scroller.contentItem as Flickable).contentY = keptScroll

        header: HomeMenuBar {
            id: menuBar
            objectName: "homeMenuBar"
            stackView: pages
            launcher: home.launcher
            shortcutText: home.controller.shortcutText
            holdToTalk: home.controller.holdToTalk
            Component.onCompleted: loadAccountMenu("qrc:/qt/qml/Sorvani/Account/AccountMenu.qml",
                                                   { appState: home.appState })
        }

        ScrollView {
            id: scroller
            anchors.fill: parent
            contentWidth: availableWidth
            contentHeight: column.implicitHeight + 32

            ColumnLayout {
                id: column
                width: Math.min(560, scroller.availableWidth - 32)
                x: (scroller.availableWidth - width) / 2
                y: 16
                spacing: 16

                LanguageCard {
                    settings: language
                    Layout.fillWidth: true
                    onLanguageChosen: home.onLanguageChosen()
                }

                SectionCard {
                    objectName: "voiceSection"
                    title: "Voice to text"
                    icon: "qrc:/qt/qml/Sorvani/Engines/icons/mic.svg"

                    DictationCard {
                        engineKnown: home.controller.engineKnown
                        engineInstalled: home.controller.engineInstalled
                        downloading: home.controller.downloading
                        downloadFraction: home.controller.downloadFraction
                        statusText: home.controller.status
                        recording: home.controller.recording
                        converting: home.controller.converting
                        engineName: selectedEngine.displayName
                        engineSizeMb: selectedEngine.sizeMb
                        Layout.fillWidth: true
                        onToggleRequested: home.controller.toggle()
                        onDownloadRequested: home.controller.downloadEngine()
                        onCancelDownloadRequested: home.controller.cancelDownload()
                        onCompactRequested: home.controller.setCompact(true)
                        onCancelConversionRequested: home.controller.cancelConversion()
                        shortcutTaken: home.controller.shortcutTaken
                        onShortcutChangeRequested: home.openSettings()
                    }
                }

                SectionCard {
                    objectName: "accuracySection"
                    title: "Better accuracy"
                    icon: "qrc:/qt/qml/Sorvani/Shell/icons/auto_fix_high.svg"

                    Label {
                        text: "Teach Sorvani the names and words you use, and fix words it gets wrong."
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                    Button {
                        id: myWordsButton
                        objectName: "myWordsButton"
                        // "&&" shows one "&"; a single one marks the next letter as a shortcut.
                        text: "My Words && Auto-correct"
                        icon.source: "qrc:/qt/qml/Sorvani/Text/icons/record_voice_over_outlined.svg"
                        icon.color: Material.accent
                        flat: true
                        Material.foreground: Material.accent
                        Layout.fillWidth: true
                        onClicked: home.openMyWords()

                        // Outlined: a thin accent border around a flat button.
                        background: Rectangle {
                            implicitHeight: 40
                            radius: 6
                            color: "transparent"
                            border.width: 1
                            border.color: myWordsButton.Material.accent
                            Ripple {
                                clipRadius: 6
                                anchors.fill: parent
                                pressed: myWordsButton.pressed
                                anchor: myWordsButton
                                active: myWordsButton.down || myWordsButton.visualFocus
                                        || myWordsButton.hovered
                                color: myWordsButton.Material.rippleColor
                            }
                        }
                    }
                }

                Label {
                    objectName: "loggedInAs"
                    text: "Logged in as " + userName.name
                    font.pixelSize: Theme.captionSize
                    color: Material.secondaryTextColor
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }
        }
    }

    Connections {
        target: menuBar.accountMenuItem
        function onSettingsRequested() { home.openSettings() }
    }

    // My Words gets its lists when it opens; they go with the page. Neither component can see
    // this screen's properties, so openMyWords() hands them over.
    Component {
        id: myWordsPage
        MyWordsPage {}
    }
    Component {
        id: settingsPage
        SettingsPage {}
    }
    Component {
        id: myWordsLists
        MyWordsLists {}
    }
}
