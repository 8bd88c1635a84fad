// The program the user starts: it creates the application object, the QML engine and the
// hidden top-level window, registers the native services, runs the application library's
// entry from data/, shows the window once the first frame exists, and runs the event loop.
#include "apphost.h"
#include "applibrary.h"
#include "displaysession.h"
#include "entryarguments.h"
#include "nativeservices.h"
#include "platformwindow.h"
#include "rendererchoice.h"
#include "revealgate.h"
#include "singleinstance.h"
#include "softwareeffects.h"
#include "windowrect.h"
#include "windowreveal.h"

#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <cstdio>

#ifdef Q_OS_WIN
#include "win/comapartment.h"
#include "win/console.h"
#endif
#ifdef SORVANI_HOST_X11
#include "x11/x11extensions.h"
#endif

namespace {

int failedToCreateView()
{
    std::fputs("Failed to create view controller.\n", stderr);
    return 1;
}

// The application reaches the window only through the window-manager service; the gate in
// front of it holds the show until the application's first screen exists.
sorvani::host::RevealGate* gateWindowManager(sorvani::services::NativeServices& services)
{
    if (!services.windows)
        return nullptr;
    auto gate = std::make_unique<sorvani::host::RevealGate>(std::move(services.windows));
    sorvani::host::RevealGate* gatePointer = gate.get();
    services.windows = std::move(gate);
    return gatePointer;
}

} // namespace

int main(int argc, char* argv[])
{
    using namespace sorvani;
    using namespace sorvani::host;
#ifdef Q_OS_WIN
    startConsole();
    const ComApartment apartment;
#endif
    const QStringList arguments = entryArguments(argc, argv);

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const DisplaySessionCheck session =
        checkDisplaySession(QProcessEnvironment::systemEnvironment());
    if (!session.notice.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(session.notice));
    if (session.fatal)
        return 1;
    if (!session.platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", session.platform);
#endif

    // The arguments belong to the application, which ignores them: Qt sees only the program
    // path, so "-platform", "-style" and the like cannot change the program behind its back.
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Velmora"));
    QGuiApplication::setApplicationName(QStringLiteral("Sorvani"));
    QGuiApplication::setApplicationVersion(QStringLiteral(SORVANI_VERSION));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    // Decided before the first window exists, from signals that cost no OpenGL start.
#ifdef SORVANI_HOST_X11
    const std::optional<QStringList> x11Extensions = x11ServerExtensions();
#else
    const std::optional<QStringList> x11Extensions;
#endif
    const RendererChoice renderer =
        chooseQuickRenderer(QProcessEnvironment::systemEnvironment(), x11Extensions);
    if (renderer.renderer == QuickRenderer::Software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    // A second start brings the running program forward instead of running beside it.
    SingleInstance instance;
    if (instance.askRunningToShow())
        return 0;
    if (!instance.listen())
        std::fputs("Another start of Sorvani will not find this one.\n", stderr);

    // The engine outlives the window's content; the window is created hidden.
    SoftwareEffects softwareEffects; // outlives the engine that uses it
    QQmlEngine engine;
    if (drawsInSoftware(QProcessEnvironment::systemEnvironment(), renderer))
        engine.addUrlInterceptor(&softwareEffects);
    QQuickWindow window;
    window.setTitle(QStringLiteral("Sorvani"));
    window.setGeometry(StartWindowRect.x, StartWindowRect.y, StartWindowRect.width,
                       StartWindowRect.height);
    window.create();
    if (!window.handle())
        return 1;
    const std::unique_ptr<PlatformWindow> platform = createPlatformWindow();
    platform->windowCreated(window);
    WindowReveal reveal(window, *platform);
    QObject::connect(&instance, &SingleInstance::showRequested, &window, [&window] {
        if (!window.isVisible() && !(window.windowStates() & Qt::WindowMinimized))
            return; // not revealed yet: it shows itself shortly
        window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
        window.show();
        window.raise();
        window.requestActivate();
    });

    services::NativeServices services = services::createNativeServices(window);
    RevealGate* gate = gateWindowManager(services);
    if (gate)
        gate->setStartMinimised(startsMinimised(arguments));

    QLibrary library(appLibraryPath(QCoreApplication::applicationDirPath()));
    QString error;
    const AppEntry entry = resolveAppEntry(library, error);
    if (!entry) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return failedToCreateView();
    }
    // Declared after the services, so the application's objects go before them.
    AppHost host{engine, window, services, arguments, nullptr, {}};
    if (!entry(host))
        return failedToCreateView();
    QObject::connect(&instance, &SingleInstance::showRequested, &window, [&host] {
        if (host.restoreFullWindow)
            host.restoreFullWindow();
    });

    reveal.reveal(gate);
    return QGuiApplication::exec();
}
