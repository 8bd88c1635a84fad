/*
 * Hands an address to the desktop's default handler through QDesktopServices.
 */
#include "qturllauncher.h"

#include <QDesktopServices>

namespace sorvani::services {

bool QtUrlLauncher::open(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace sorvani::services
