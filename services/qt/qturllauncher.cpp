#include "qturllauncher.h"

#include <QDesktopServices>

bool QtUrlLauncher::open(const QUrl& url) { return QDesktopServices::openUrl(url); }
