#pragma once

#include <QString>

namespace sorvani::dictation {

// The folder that holds the recording and whisper-cli's text file while a dictation runs.
// Throws std::runtime_error("Unable to get temporary directory") when there is none.
QString recordingFolder();

} // namespace sorvani::dictation
