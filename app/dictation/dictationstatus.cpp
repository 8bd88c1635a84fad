/*
 * Builds the status-line texts that name the user's shortcut, and the texts that wrap a failure
 * reason coming from elsewhere. The dictation controller compares its current status against these
 * builders' results to tell which kind of text is showing, so the same arguments must always give
 * the same string. Each failure text passes its reason through sentence(), so the reason reads as
 * one full sentence before any advice is appended.
 */
#include "dictationstatus.h"

namespace sorvani::dictation {

namespace {

// Error texts from elsewhere may or may not end in a full stop.
QString sentence(const QString& text)
{
    // Trimming comes first, so a reason with a trailing space or newline is still checked on its
    // last visible character. For example, "Disk full" and "Disk full. " both become "Disk full.".
    const QString trimmed = text.trimmed();
    return trimmed.endsWith(QLatin1Char('.')) ? trimmed : trimmed + QLatin1Char('.');
}

} // namespace

QString DictationStatus::initialFor(const QString& shortcut, bool holdToTalk)
{
    // The hold wording leaves out "Press again to stop", because letting go of the held key ends
    // the recording.
    if (holdToTalk)
        return QStringLiteral("Click in a chat box, then hold ") + shortcut +
               QStringLiteral(" while you speak (or click the mic).");
    return QStringLiteral("Click in a chat box, then press ") + shortcut +
           QStringLiteral(" (or the mic). Press again to stop.");
}

QString DictationStatus::listeningFor(const QString& shortcut, bool holdToTalk)
{
    if (holdToTalk)
        return QStringLiteral(u"Listening… let go of ") + shortcut +
               QStringLiteral(" (or click the mic) when you finish.");
    return QStringLiteral(u"Listening… press ") + shortcut +
           QStringLiteral(" or the mic again when you finish.");
}

QString DictationStatus::shortcutTakenFor(const QString& shortcut)
{
    return QStringLiteral("The shortcut ") + shortcut +
           QStringLiteral(" is used by another program. Click the mic instead.");
}

QString DictationStatus::shortcutRefused(const QString& shortcut)
{
    return shortcut +
           QStringLiteral(" is used by another program. Choose another shortcut; yours stays.");
}

QString DictationStatus::recordingFailed(const QString& reason)
{
    return QStringLiteral("Recording could not start: ") + sentence(reason);
}

QString DictationStatus::convertingFailed(const QString& reason)
{
    return QStringLiteral("Converting failed: ") + sentence(reason) + QStringLiteral(" Try again.");
}

QString DictationStatus::pressFailed(const QString& reason)
{
    return QStringLiteral("The dictation stopped: ") + sentence(reason) +
           QStringLiteral(" Try again.");
}

QString DictationStatus::pasteFailed(const QString& reason, const QString& text)
{
    // The transcript is appended unchanged, so the user can still copy it when the paste failed.
    return QStringLiteral("The text could not be pasted: ") + sentence(reason) +
           QStringLiteral(" Your text: ") + text;
}

QString DictationStatus::windowFailed(const QString& reason)
{
    return QStringLiteral("The window could not be changed: ") + sentence(reason);
}

} // namespace sorvani::dictation
