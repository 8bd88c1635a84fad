#pragma once

#include <QString>

namespace sorvani::dictation {

// The status line's texts, exactly as the user sees them.
namespace DictationStatus {
inline const QString initial = QStringLiteral(
    "Click in a chat box, then press Ctrl + Alt + K (or the mic). Press again to stop.");
inline const QString noEngine = QStringLiteral("Download the speech engine first (one time).");
inline const QString listening =
    QStringLiteral(u"Listening… press Ctrl + Alt + K or the mic again when you finish.");
inline const QString converting = QStringLiteral(u"Converting…");
inline const QString pasted = QStringLiteral("Pasted.");
inline const QString pastedTail =
    QStringLiteral(u" Check it and press Send. (Also copied – Ctrl+V if needed.)");
inline const QString nothingHeard = QStringLiteral("Didn't catch that. Try again.");
inline const QString shortcutTaken = QStringLiteral(
    "The shortcut Ctrl + Alt + K is used by another program. Click the mic instead.");
inline const QString noShortcuts =
    QStringLiteral("Global shortcuts are not available on this desktop. Click the mic instead.");
inline const QString engineReady = QStringLiteral("Speech engine ready.");
inline const QString downloadFailed = QStringLiteral("Download failed: ");
inline const QString downloadCancelled =
    QStringLiteral("Download cancelled. Press Download to start again.");

// The texts that name the shortcut, for the user's own (shortcut as shown: "Ctrl + Alt + K").
// With Ctrl + Alt + K and hold to talk off they are the texts above.
QString initialFor(const QString& shortcut, bool holdToTalk);
QString listeningFor(const QString& shortcut, bool holdToTalk);
QString shortcutTakenFor(const QString& shortcut);
// Under the Settings page's shortcut card: a new combination another program holds.
QString shortcutRefused(const QString& shortcut);

// Texts for failures the dictation itself does not foresee; each says what went wrong and
// what the user can do.
QString recordingFailed(const QString& reason);
QString convertingFailed(const QString& reason);
QString pressFailed(const QString& reason);
QString pasteFailed(const QString& reason, const QString& text);
QString windowFailed(const QString& reason);
} // namespace DictationStatus

} // namespace sorvani::dictation
