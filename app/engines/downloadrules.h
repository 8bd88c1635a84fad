#pragma once

#include <QByteArrayView>
#include <QUrl>
#include <QtGlobal>
#include <optional>

namespace sorvani::engines {

// The arithmetic of an engine download, kept apart from the network and the disk.
namespace DownloadRules {

// The first four bytes of every whisper model: GGML's magic, the little-endian uint32
// 0x67676d6c, which reads "lmgg" on disk.
inline constexpr char modelMagic[] = "lmgg";

// The length the response states, when its Content-Length header is a non-negative decimal
// number; a missing, negative or garbled header states none.
std::optional<qint64> statedLength(QByteArrayView header);

// Whether following a redirect from one address to the next would give up encryption: a
// download that started over https never goes on over anything else.
bool isLessSafeRedirect(const QUrl& from, const QUrl& to);

// Whether a file that starts with these bytes can be a whisper model: an error page or other
// content served with status 200 must never be installed as an engine.
bool startsLikeModel(QByteArrayView head);

// A stream that ended without error is a model only from this many bytes on; anything smaller
// is an error page or a stub, never a GGML model.
inline constexpr qint64 completionThreshold = 1024 * 1024;

// The length that progress is measured against: the server's content length when it states
// one, otherwise the engine's approximate size.
qint64 expectedLength(std::optional<qint64> contentLength, qint64 fallbackLength);

// received / expected clamped into [0, 1]; a quotient that is not a number counts as 1, so
// a stated length of 0 shows a full bar from the first chunk.
double progressFraction(qint64 received, qint64 expected);

// How the server marks the end of the body.
enum class BodyEnd {
    StatedLength, // Content-Length
    Chunked,      // a last, empty chunk; but Qt 6.4 can end a chunked body whose connection
                  // was lost after a whole chunk as if that mark had come
    Close,        // the connection closes, which the client cannot tell from a reset one
};

// Whether a stream that ended without a transport error may become the model file: at least
// the threshold, and all of a stated length. A body without a stated length (ended by the
// connection, or chunked) must reach the engine's known approximate size (fallbackLength),
// less a tenth for the rounding of that size. A connection cut short must never leave a
// truncated model that counts as installed.
bool isComplete(qint64 received, BodyEnd end, std::optional<qint64> contentLength,
                qint64 fallbackLength);

} // namespace DownloadRules

} // namespace sorvani::engines
