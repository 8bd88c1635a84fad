import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The root of every screen. Until a phase is chosen it shows only a progress indicator.
Page {
    id: root
    anchors.fill: parent

    // Texts are shown exactly as written; Material would upper-case button labels.
    font.capitalization: Font.MixedCase
    Material.theme: Material.System
    Material.accent: "#D7263D"
    Material.primary: "#D7263D"

    BusyIndicator {
        anchors.centerIn: parent
        running: true
    }
}
