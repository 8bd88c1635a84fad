#pragma once

#include "apphost.h"

#include <QLibrary>
#include <QString>

namespace sorvani::host {

// The application library in the data/ folder beside the program, and its entry.
QString appLibraryPath(const QString& programFolder);

// Loads the library and resolves the entry; null with the loader's reason in error when
// either fails. The library stays loaded for as long as `library` lives.
AppEntry resolveAppEntry(QLibrary& library, QString& error);

} // namespace sorvani::host
