/*
 * Pure rules for downloading a model. They parse the stated length, refuse a redirect from https
 * to any other scheme, check the first bytes, and decide progress and completion from the bytes
 * received against the stated length or a fallback length.
 */
#include "downloadrules.h"

#include <cmath>

namespace sorvani::engines {

namespace DownloadRules {

std::optional<qint64> statedLength(QByteArrayView header)
{
    // Only plain digits are accepted after trimming: " 1024 " gives 1024, while "-5", "+5" and "1
    // 024" give none. An overflowing value fails toLongLong and also gives none.
    const QByteArrayView digits = header.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 length = digits.toLongLong(&ok);
    return ok ? std::optional<qint64>(length) : std::nullopt;
}

bool isLessSafeRedirect(const QUrl& from, const QUrl& to)
{
    return from.scheme() == QLatin1String("https") && to.scheme() != QLatin1String("https");
}

bool startsLikeModel(QByteArrayView head)
{
    return head.startsWith(QByteArrayView(modelMagic, 4));
}

qint64 expectedLength(std::optional<qint64> contentLength, qint64 fallbackLength)
{
    return contentLength.value_or(fallbackLength);
}

double progressFraction(qint64 received, qint64 expected)
{
    // 0 out of 0 gives NaN and counts as 1.0. Any positive count out of 0 gives infinity and is
    // clamped to 1.0, and a negative result is clamped to 0.0.
    const double fraction = double(received) / double(expected);
    if (std::isnan(fraction))
        return 1.0;
    return fraction < 0.0 ? 0.0 : fraction > 1.0 ? 1.0 : fraction;
}

bool isComplete(qint64 received, BodyEnd end, std::optional<qint64> contentLength,
                qint64 fallbackLength)
{
    // Below completionThreshold, a download is never complete, whatever lengths are stated.
    if (received < completionThreshold)
        return false;
    if (contentLength)
        return received >= *contentLength;
    // Chunked or ended by the connection: neither end can be trusted (see BodyEnd).
    return end == BodyEnd::StatedLength || received >= fallbackLength - fallbackLength / 10;
}

} // namespace DownloadRules

} // namespace sorvani::engines
