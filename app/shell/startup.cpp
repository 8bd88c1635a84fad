#include "startup.h"

#include "account/preferencesfile.h"
#include "account/preferencesstore.h"
#include "apphost.h"
#include "appservices.h"
#include "appstate.h"
#include "dictation/dictationcontroller.h"
#include "dictation/foregroundpaste.h"
#include "nativeservices.h"
#include "windowplacement.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>

namespace {

// Exit code of a run that could not start because its settings file is unreadable.
constexpr int UnreadableSettingsExitCode = 2;

QQuickItem* attachRoot(AppHost& host, const QString& file, const QVariantMap& properties = {})
{
    QQmlComponent component(&host.engine, QUrl(QStringLiteral("qrc:/qt/qml/Sorvani/") + file));
    QObject* object = component.createWithInitialProperties(properties);
    auto* root = qobject_cast<QQuickItem*>(object);
    if (!root) {
        std::fputs(qPrintable(component.errorString()), stderr);
        delete object;
        return nullptr;
    }
    root->setParent(host.window.contentItem());
    root->setParentItem(host.window.contentItem());
    return root;
}

// Shows the message in the window and ends the run with an error code when it is closed.
bool showStartupError(AppHost& host, const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    host.window.setTitle(QStringLiteral("Sorvani"));
    host.window.resize(FullWindowSize);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed, &host.window,
                     [] { QCoreApplication::exit(UnreadableSettingsExitCode); });
    if (!attachRoot(host, QStringLiteral("shell/StartupError.qml"), {{"message", message}}))
        return false;
    host.window.show();
    return true;
}

} // namespace

bool runStartup(AppHost& host)
{
    setAppServices(&host.services);
    // The QML module lives in the library's resources.
    host.engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

    try {
        PreferencesStore::setInstance(std::make_unique<PreferencesStore>(
            std::make_unique<PreferencesFile>(PreferencesFile::defaultPath())));
    } catch (const PreferencesError& error) {
        return showStartupError(host, QString::fromStdString(error.what()));
    }

    NativeServices& services = host.services;
    services.windows->initialise();
    if (services.hotkeys)
        services.hotkeys->unregisterAll();

    try {
        prepareWindow(*services.windows, *services.screens);
    } catch (const std::exception& error) {
        // The preparation stops at the failing step; the screen still comes up.
        std::fprintf(stderr, "Window preparation stopped: %s\n", error.what());
    }

    // The paste target, the dictation controller and the application state live as long as the
    // application object. The paste target is no QObject; it goes with the application object
    // because its timer and the clipboard it serves must not outlive it.
    auto* paste = new ForegroundPaste(*services.desktop);
    QObject::connect(qGuiApp, &QObject::destroyed, [paste] { delete paste; });
    auto* dictation = new DictationController(PreferencesStore::instance(), *services.recorder,
                                              services.hotkeys.get(), *paste, *services.windows,
                                              QString(), qGuiApp);
    auto* appState =
        new AppState(PreferencesStore::instance(), *dictation, *services.windows, qGuiApp);
    return attachRoot(host, QStringLiteral("shell/Root.qml"),
                      {{QStringLiteral("appState"), QVariant::fromValue(appState)},
                       {QStringLiteral("dictation"), QVariant::fromValue(dictation)}}) != nullptr;
}
