#pragma once

#include <QtGlobal>
#include <optional>

namespace sorvani::engines {

// The arithmetic of an engine download, kept apart from the network and the disk.
namespace DownloadRules {

// A stream that ended without error is a model only from this many bytes on; anything smaller
// is an error page or a stub, never a GGML model.
inline constexpr qint64 completionThreshold = 1024 * 1024;

// The length that progress is measured against: the server's content length when it states
// one, otherwise the engine's approximate size.
qint64 expectedLength(std::optional<qint64> contentLength, qint64 fallbackLength);

// received / expected clamped into [0, 1]; a quotient that is not a number counts as 1, so
// a stated length of 0 shows a full bar from the first chunk.
double progressFraction(qint64 received, qint64 expected);

// Whether a stream that ended without a transport error may become the model file: at least
// the threshold, and, when the server stated a length, at least that many bytes. A connection
// cut short of a stated length must never leave a truncated model that counts as installed.
bool isComplete(qint64 received, std::optional<qint64> contentLength);

} // namespace DownloadRules

} // namespace sorvani::engines
