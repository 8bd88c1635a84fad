pragma Singleton
import QtQuick

// The colours and text sizes that screens of every subsystem share, so that the brand red or a
// caption size is changed in one place. Material's accent and primary follow `brand` from the
// root of the window; these are for the places Material does not colour by itself.
QtObject {
    // The brand red: the title bar, the mic button, the accent of every control.
    readonly property color brand: "#D7263D"
    // Icons and text drawn on the brand red or on the recording colour.
    readonly property color brandForeground: "white"
    // The mic button while it records: a dark, slightly see-through disc.
    readonly property color recording: "#DD000000"
    // The short message at the bottom of the window.
    readonly property color messageBackground: "#323232"
    readonly property color messageText: "#ffffff"
    // A notice that needs attention, readable on the light and on the dark theme.
    readonly property color noticeLight: "#D35400"
    readonly property color noticeDark: "#FFA040"

    // How far a section card stands off the page (its shadow).
    readonly property int cardElevation: 2

    // Text sizes in pixels, smallest first.
    readonly property int tinyTextSize: 11      // the compact view's status line
    readonly property int captionSize: 12       // status lines, hints, the logged-in line
    readonly property int noteSize: 13          // short notes under a card
    readonly property int menuTextSize: 14      // the menu bar buttons
    readonly property int subtitleSize: 16      // the title bar, a screen's subtitle, contact rows
    readonly property int headingSize: 17       // a section card's or an information heading
    readonly property int pageHeadingSize: 18   // the heading inside the My Words page
    readonly property int pageTitleSize: 20     // a page's title
    readonly property int appNameSize: 22       // the application's name on the About page
    readonly property int screenTitleSize: 24   // the login and new-account screens' title
}
