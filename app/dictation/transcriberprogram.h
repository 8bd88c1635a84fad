#pragma once

#include <QString>
#include <QStringList>

namespace sorvani::dictation {

// Where whisper-cli is looked for, in order: the copy shipped in the program folder's
// "whisper" subfolder (Windows name first), then the usual system locations. programFolder
// is the folder of the running program.
QStringList transcriberCandidates(const QString& programFolder);

// The first candidate that exists as a file, or the bare name "whisper-cli", which the
// system's program search then resolves when the process starts. Looked up anew each time.
QString locateTranscriber(const QString& programFolder);

} // namespace sorvani::dictation
