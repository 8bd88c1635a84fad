#include "downloadrules.h"

#include <cmath>

namespace sorvani::engines {

namespace DownloadRules {

qint64 expectedLength(std::optional<qint64> contentLength, qint64 fallbackLength)
{
    return contentLength.value_or(fallbackLength);
}

double progressFraction(qint64 received, qint64 expected)
{
    const double fraction = double(received) / double(expected);
    if (std::isnan(fraction))
        return 1.0;
    return fraction < 0.0 ? 0.0 : fraction > 1.0 ? 1.0 : fraction;
}

bool isComplete(qint64 received, std::optional<qint64> contentLength)
{
    if (received < completionThreshold)
        return false;
    return !contentLength || received >= *contentLength;
}

} // namespace DownloadRules

} // namespace sorvani::engines
