#pragma once

#include <QString>

namespace sorvani::dictation {

// The folder that holds the recording and whisper-cli's text file while a dictation runs.
// Throws std::runtime_error("Unable to get temporary directory") when there is none.
QString recordingFolder();

// Removes a recording and a text file that a killed or crashed run left in the folder; at
// start-up no dictation runs, so whatever is there is left over.
void removeLeftoverRecordings(const QString& folder);

} // namespace sorvani::dictation
