#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <functional>

namespace sorvani::services {

// One entry of the tray icon's menu. The identifier is what a choice reports back.
struct TrayMenuEntry {
    QString identifier;
    QString text;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;

    bool operator==(const TrayMenuEntry&) const = default;
};

// What the icon shows: its picture, the tooltip and the menu, in order.
struct TrayContent {
    QIcon icon;
    QString toolTip;
    QList<TrayMenuEntry> menu;
};

// The program's icon in the desktop's tray (the notification area on Windows). Creating the
// service costs nothing: the desktop is asked for a tray at the first show.
class TrayIcon {
public:
    using MenuHandler = std::function<void(const QString& identifier)>;
    using ActivateHandler = std::function<void()>;

    virtual ~TrayIcon() = default;

    // A menu choice reports its entry's identifier; a plain click on the icon activates.
    // Both arrive on the UI thread, after the menu has closed.
    virtual void setHandlers(MenuHandler onMenu, ActivateHandler onActivate) = 0;
    // Shows the icon, or brings a shown one up to date. False while the desktop has no tray;
    // a later call asks again.
    virtual bool show(const TrayContent& content) = 0;
    virtual void hide() = 0;
};

} // namespace sorvani::services
