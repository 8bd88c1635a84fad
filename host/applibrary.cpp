/*
 * Finds the application library in data/ beside the program and resolves its entry point, keeping
 * the loader's reason when that fails.
 */
#include "applibrary.h"

#include <QDir>

namespace sorvani::host {

QString appLibraryPath(const QString& programFolder)
{
#ifdef Q_OS_WIN
    const QString file = QStringLiteral("app.dll");
#else
    const QString file = QStringLiteral("app.so");
#endif
    return QDir(programFolder).filePath(QStringLiteral("data/") + file);
}

AppEntry resolveAppEntry(QLibrary& library, QString& error)
{
    // QLibrary::resolve loads the library first when it is not loaded yet.
    const auto entry = reinterpret_cast<AppEntry>(library.resolve(AppEntryName));
    if (!entry)
        error = library.errorString();
    return entry;
}

} // namespace sorvani::host
