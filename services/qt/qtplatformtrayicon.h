#pragma once
// Qt's platform layer already speaks each desktop's tray protocol: StatusNotifierItem with a
// com.canonical.dbusmenu menu over D-Bus on Linux (only when a StatusNotifierWatcher with a
// host is on the session bus), and the notification area with a native pop-up menu on
// Windows. Its public face, QSystemTrayIcon, lives in QtWidgets, which the program does not
// load; the platform objects underneath are reachable from QtGui's private API, so this
// service drives them directly, the way QSystemTrayIcon would.

#include "trayicon.h"

#include <QObject>
#include <memory>
#include <vector>

QT_BEGIN_NAMESPACE
class QPlatformMenu;
class QPlatformMenuItem;
class QPlatformSystemTrayIcon;
QT_END_NAMESPACE

namespace sorvani::services {

class QtPlatformTrayIcon : public QObject, public TrayIcon {
    Q_OBJECT
public:
    QtPlatformTrayIcon();
    ~QtPlatformTrayIcon() override;

    void setHandlers(MenuHandler onMenu, ActivateHandler onActivate) override;
    // False when the platform offers no tray here (on Linux: no watcher on the session bus).
    bool show(const TrayContent& content) override;
    void hide() override;

private:
    bool install();
    void updateMenu(const QList<TrayMenuEntry>& entries);
    void clearMenu();
    void report(const QString& identifier);

    MenuHandler m_onMenu;
    ActivateHandler m_onActivate;
    std::unique_ptr<QPlatformSystemTrayIcon> m_tray;
    std::unique_ptr<QPlatformMenu> m_menu;
    std::vector<std::unique_ptr<QPlatformMenuItem>> m_items;
    QList<TrayMenuEntry> m_entries;
    bool m_unavailable = false;
};

} // namespace sorvani::services
