#pragma once

#include "appstate.h"
#include "dictationcontroller.h"
#include "trayview.h"

#include "trayicon.h"
#include "windowmanager.h"
#include <QHash>
#include <QIcon>
#include <QObject>

namespace sorvani::shell {

// Keeps the tray icon in step with the dictation and the screen shown, and carries its menu
// choices to the same operations the window's buttons use: the dictation toggle, the floating
// mic, showing the window, and quitting through the application state (the path "Close app"
// takes, so the cleanup is the same).
class SystemTray : public QObject {
    Q_OBJECT
public:
    SystemTray(services::TrayIcon& tray, dictation::DictationController& dictation,
               AppState& appState, services::WindowManager& windows, QObject* parent = nullptr);
    ~SystemTray() override;

    // Shows the icon and follows the state from then on. Called once the first frame is on
    // screen: the tray costs D-Bus or X11 round trips and pictures that start-up need not wait
    // for. Calling it again does nothing.
    void start();
    // A menu choice by its identifier (TrayChoice).
    void choose(const QString& identifier);
    // A plain click on the icon.
    void activate();

private:
    TrayView currentView() const;
    void refresh();
    QIcon icon(TrayLook look);

    services::TrayIcon& m_tray;
    dictation::DictationController& m_dictation;
    AppState& m_appState;
    services::WindowManager& m_windows;
    QHash<int, QIcon> m_icons;
    bool m_started = false;
    bool m_quitting = false;
};

} // namespace sorvani::shell
