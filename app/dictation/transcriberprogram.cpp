/*
 * Finds whisper-cli. transcriberCandidates() lists the paths in order of preference, and
 * locateTranscriber() returns the first one that is an existing file.
 */
#include "transcriberprogram.h"

#include <QDir>
#include <QFileInfo>

namespace sorvani::dictation {

QStringList transcriberCandidates(const QString& programFolder)
{
    const QDir whisper(QDir(programFolder).filePath(QStringLiteral("whisper")));
    return {
        whisper.filePath(QStringLiteral("whisper-cli.exe")),
        whisper.filePath(QStringLiteral("whisper-cli")),
        QStringLiteral("/usr/bin/whisper-cli"),
        QStringLiteral("/usr/local/bin/whisper-cli"),
        QStringLiteral("/opt/homebrew/bin/whisper-cli"),
    };
}

QString locateTranscriber(const QString& programFolder)
{
    for (const QString& candidate : transcriberCandidates(programFolder)) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    // If no candidate exists, the bare name is left to the system's program search; if that finds
    // nothing, runTranscriber throws its could-not-start error.
    return QStringLiteral("whisper-cli");
}

} // namespace sorvani::dictation
