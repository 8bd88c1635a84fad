#pragma once

#include <stdexcept>

namespace sorvani::engines {

// A failure of the model storage or of an engine download. what() is meant for the user: the
// status line shows "Download failed: " followed by it, e.g. "Exception: Download failed (404)",
// "Exception: Download incomplete", or a transport or file error in its source's own words.
// The text is UTF-8: QString::fromStdString(error.what()).
class SpeechEngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The user stopped the download. Not a failure: the status line says it was cancelled.
class DownloadCancelled : public SpeechEngineError {
public:
    DownloadCancelled() : SpeechEngineError("Download cancelled") {}
};

} // namespace sorvani::engines
