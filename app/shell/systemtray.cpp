#include "systemtray.h"

#include <QImageReader>
#include <QPixmap>
#include <algorithm>
#include <cstdio>

namespace sorvani::shell {

namespace {

QString iconPath(TrayLook look)
{
    switch (look) {
    case TrayLook::Listening:
        return QStringLiteral(":/qt/qml/Sorvani/Shell/icons/tray_listening.svg");
    case TrayLook::Converting:
        return QStringLiteral(":/qt/qml/Sorvani/Shell/icons/tray_converting.svg");
    case TrayLook::Idle:
        break;
    }
    return QStringLiteral(":/qt/qml/Sorvani/Shell/icons/tray_idle.svg");
}

} // namespace

SystemTray::SystemTray(services::TrayIcon& tray, dictation::DictationController& dictation,
                       AppState& appState, services::WindowManager& windows, QObject* parent)
    : QObject(parent), m_tray(tray), m_dictation(dictation), m_appState(appState),
      m_windows(windows)
{
}

SystemTray::~SystemTray()
{
    m_tray.setHandlers({}, {});
    m_tray.hide();
}

void SystemTray::start()
{
    if (m_started)
        return;
    m_started = true;
    m_tray.setHandlers([this](const QString& identifier) { choose(identifier); },
                       [this] { activate(); });
    using Controller = dictation::DictationController;
    connect(&m_dictation, &Controller::phaseChanged, this, &SystemTray::refresh);
    connect(&m_dictation, &Controller::compactChanged, this, &SystemTray::refresh);
    connect(&m_appState, &AppState::phaseChanged, this, &SystemTray::refresh);
    refresh();
}

TrayView SystemTray::currentView() const
{
    return trayView(
        {m_dictation.phase(), m_appState.phase() == AppState::Home, m_dictation.isCompact()});
}

void SystemTray::refresh()
{
    if (m_quitting)
        return;
    const TrayView view = currentView();
    // No tray on this desktop: the window and the taskbar entry are all there is, as before.
    m_tray.show({icon(view.look), view.toolTip, view.menu});
}

QIcon SystemTray::icon(TrayLook look)
{
    const auto cached = m_icons.constFind(int(look));
    if (cached != m_icons.constEnd())
        return *cached;
    // Drawn at the sizes trays ask for; the picture engine then never scales a bitmap.
    QIcon icon;
    for (const int side : {16, 22, 24, 32, 48, 64}) {
        QImageReader reader(iconPath(look));
        reader.setScaledSize(QSize(side, side));
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    if (icon.isNull())
        std::fprintf(stderr, "The tray icon picture could not be read.\n");
    m_icons.insert(int(look), icon);
    return icon;
}

void SystemTray::choose(const QString& identifier)
{
    if (m_quitting)
        return;
    // A choice made in a menu drawn before the state moved on (a click on "Start dictation"
    // that arrives during a conversion) does what the menu shows now, which is nothing.
    const TrayView view = currentView();
    const auto entry = std::find_if(view.menu.cbegin(), view.menu.cend(),
                                    [&](const auto& e) { return e.identifier == identifier; });
    if (entry == view.menu.cend() || !entry->enabled)
        return;
    try {
        if (identifier == TrayChoice::Dictation) {
            m_dictation.toggle();
        } else if (identifier == TrayChoice::FloatingMic) {
            m_dictation.setCompact(!m_dictation.isCompact());
        } else if (identifier == TrayChoice::ShowWindow) {
            activate();
        } else if (identifier == TrayChoice::Quit) {
            // The icon leaves with this object, once the run ends; not here, where the tray's own
            // menu handling is still on the stack.
            m_quitting = true;
            m_appState.quit();
        }
    } catch (const std::exception& error) {
        m_appState.showMessage(QString::fromUtf8(error.what()));
    }
}

void SystemTray::activate()
{
    try {
        if (m_windows.isMinimized())
            m_windows.restore();
        m_windows.show();
        m_windows.focus();
    } catch (const std::exception& error) {
        m_appState.showMessage(QString::fromUtf8(error.what()));
    }
}

} // namespace sorvani::shell
