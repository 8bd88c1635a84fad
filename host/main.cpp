#include "apphost.h"
#include "nativeservices.h"

#include <QDir>
#include <QGuiApplication>
#include <QLibrary>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <cstdio>

namespace {

QString appLibraryPath()
{
#ifdef Q_OS_WIN
    const QString file = QStringLiteral("app.dll");
#else
    const QString file = QStringLiteral("app.so");
#endif
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/") + file);
}

int failedToCreateView()
{
    std::fputs("Failed to create view controller.\n", stderr);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Velmora"));
    QGuiApplication::setApplicationName(QStringLiteral("Sorvani"));
    QGuiApplication::setApplicationVersion(QStringLiteral(SORVANI_VERSION));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();

    // The engine outlives the window's content; the window is created hidden.
    QQmlEngine engine;
    QQuickWindow window;
    window.setTitle(QStringLiteral("Sorvani"));
    window.setGeometry(10, 10, 480, 860);

    NativeServices services = createNativeServices(window);

    QLibrary library(appLibraryPath());
    const auto entry = reinterpret_cast<AppEntry>(library.resolve(AppEntryName));
    if (!entry) {
        std::fprintf(stderr, "%s\n", qPrintable(library.errorString()));
        return failedToCreateView();
    }
    AppHost host{engine, window, services, arguments};
    if (!entry(host))
        return failedToCreateView();

    return QGuiApplication::exec();
}
