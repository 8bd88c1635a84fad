#include "dictationstatus.h"

namespace sorvani::dictation {

namespace {

// Error texts from elsewhere may or may not end in a full stop.
QString sentence(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.endsWith(QLatin1Char('.')) ? trimmed : trimmed + QLatin1Char('.');
}

} // namespace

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
    return QStringLiteral("The text could not be pasted: ") + sentence(reason) +
           QStringLiteral(" Your text: ") + text;
}

QString DictationStatus::windowFailed(const QString& reason)
{
    return QStringLiteral("The window could not be changed: ") + sentence(reason);
}

} // namespace sorvani::dictation
