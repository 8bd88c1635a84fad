#pragma once

#include "speechengine.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace sorvani::engines {

// Lets the user stop a running download. The download ends at once with DownloadCancelled,
// its connection closed and its partial file removed; a stalled server cannot hold it up.
class DownloadCancel {
public:
    void cancel();
    bool isCancelled() const { return m_cancelled; }

    // For the download itself: how to stop it while it runs (empty once it has ended).
    void setAbort(std::function<void()> abort) { m_abort = std::move(abort); }

private:
    bool m_cancelled = false;
    std::function<void()> m_abort;
};

// Fetches the engine's model file into the model directory: a GET with its own network
// client, following at most 5 redirects (each hop a request of its own, never from https to
// anything else), streamed chunk by chunk into "<model file>.part" (truncated at the start;
// nothing is resumed), which is renamed into place once the download counts as complete: its
// whole stated length (or, without one, about the engine's size) arrived without a transport
// error, and it starts with GGML's magic. onProgress gets a fraction in [0, 1] after each chunk
// is written.
// Throws SpeechEngineError; what() is the status line's text after "Download failed: ". In
// every case the client is closed and the partial file removed before it returns or throws.
QCoro::Task<> downloadEngine(const SpeechEngine& engine, std::function<void(double)> onProgress,
                             std::shared_ptr<DownloadCancel> cancel = {});

// The same download from any address into any file; fallbackLength is the expected length in
// bytes when the server states no content length.
QCoro::Task<> downloadFile(QUrl url, QString destination, qint64 fallbackLength,
                           std::function<void(double)> onProgress,
                           std::shared_ptr<DownloadCancel> cancel = {});

} // namespace sorvani::engines
