#include "startup.h"

#include "appcontext.h"
#include "apphost.h"
#include "preferencesfile.h"
#include "preferencesstore.h"
#include "windowplacement.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>

namespace sorvani::shell {

namespace {

// Exit code of a run that could not start because its settings file is unreadable.
constexpr int UnreadableSettingsExitCode = 2;

QQuickItem* attachRoot(AppHost& host, const QString& file, const QVariantMap& properties)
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
    if (!attachRoot(host, QStringLiteral("Shell/StartupError.qml"), {{"message", message}}))
        return false;
    host.window.show();
    return true;
}

} // namespace

bool runStartup(AppHost& host)
{
    // The QML modules live in the library's resources.
    host.engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

    std::unique_ptr<settings::PreferencesStore> preferences;
    try {
        preferences = std::make_unique<settings::PreferencesStore>(
            std::make_unique<settings::PreferencesFile>(settings::PreferencesFile::defaultPath()));
    } catch (const settings::PreferencesError& error) {
        return showStartupError(host, QString::fromStdString(error.what()));
    }

    services::NativeServices& services = host.services;
    services.windows->initialise();
    if (services.hotkeys)
        services.hotkeys->unregisterAll();

    try {
        prepareWindow(*services.windows, *services.screens);
    } catch (const std::exception& error) {
        // The preparation stops at the failing step; the screen still comes up.
        std::fprintf(stderr, "Window preparation stopped: %s\n", error.what());
    }

    auto context = std::make_unique<AppContext>(std::move(preferences), services);
    QQuickItem* root =
        attachRoot(host, QStringLiteral("Shell/Root.qml"),
                   {{QStringLiteral("appState"), QVariant::fromValue(&context->appState())},
                    {QStringLiteral("dictation"), QVariant::fromValue(&context->dictation())},
                    {QStringLiteral("store"), QVariant::fromValue(&context->preferences())},
                    {QStringLiteral("chrome"), QVariant::fromValue(&context->chrome())},
                    {QStringLiteral("links"), QVariant::fromValue(&context->links())},
                    {QStringLiteral("startup"), QVariant::fromValue(&context->startup())},
                    {QStringLiteral("microphones"),
                     QVariant::fromValue(&context->microphones())}});
    if (!root)
        return false;
    context->setRoot(root);
    // A second start brings back the full window, also from the floating mic.
    host.restoreFullWindow = [dictation = QPointer(&context->dictation())] {
        if (dictation)
            dictation->setCompact(false);
    };
    // The tray waits for the first frame: start-up does not wait for the desktop's tray.
    if (SystemTray* tray = context->tray())
        QObject::connect(&host.window, &QQuickWindow::frameSwapped, tray, &SystemTray::start,
                         Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    host.run = std::move(context);
    return true;
}

} // namespace sorvani::shell
