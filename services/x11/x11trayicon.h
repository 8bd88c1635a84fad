#pragma once
// The classic X11 system tray (freedesktop "System Tray" protocol over XEmbed), for desktops
// without a StatusNotifierWatcher. The tray's owner holds the selection _NET_SYSTEM_TRAY_S<n>;
// we ask it to dock a small window of ours, which it reparents into its panel and maps. The
// window is a Qt window that Qt never shows itself: the tray maps it, so it does not count as
// an open window of the program (closing the main window still ends the program). The
// request goes through our own Xlib connection; Qt's xcb connection keeps drawing the window
// and delivering its mouse events. The tooltip is the window's name, which trays show.

#include "trayicon.h"

#include <memory>

namespace sorvani::services {

class X11Display;
class X11TrayMenu;

class X11TrayIcon : public TrayIcon {
public:
    X11TrayIcon();
    ~X11TrayIcon() override;

    void setHandlers(MenuHandler onMenu, ActivateHandler onActivate) override;
    // False while no tray owns the selection; a later call looks again.
    bool show(const TrayContent& content) override;
    void hide() override;

private:
    class IconWindow;
    enum class Placement { Gone, OnRoot, InTray };

    // Where our icon window is now: embedded in a tray, on the root window, or destroyed.
    Placement placed();

    // X11 window ids; Xlib stays out of this header, its macros break Qt's.
    unsigned long trayOwner();
    void dock(unsigned long owner);
    void openMenu(QPoint globalPosition);

    MenuHandler m_onMenu;
    ActivateHandler m_onActivate;
    TrayContent m_content;
    std::unique_ptr<X11Display> m_display;
    std::unique_ptr<IconWindow> m_window;
    std::unique_ptr<X11TrayMenu> m_menu;
    unsigned long m_owner = 0; // the tray the icon is docked in; 0 when none
    bool m_embedded = false;   // the tray has taken the window in since the last request
};

} // namespace sorvani::services
