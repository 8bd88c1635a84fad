#pragma once

#include "trayicon.h"

#include <functional>
#include <memory>
#include <vector>

namespace sorvani::services {

// Picks the first tray protocol the desktop offers, at the first show rather than at
// start-up: asking the desktop costs round trips, and a tray may only come up after the
// program. Once one has shown the icon it keeps it; until then every show asks all again.
class FallbackTrayIcon : public TrayIcon {
public:
    using Factory = std::function<std::unique_ptr<TrayIcon>()>;

    explicit FallbackTrayIcon(std::vector<Factory> candidates);

    void setHandlers(MenuHandler onMenu, ActivateHandler onActivate) override;
    bool show(const TrayContent& content) override;
    void hide() override;

private:
    std::vector<Factory> m_factories;
    std::vector<std::unique_ptr<TrayIcon>> m_candidates; // created at the first show
    TrayIcon* m_chosen = nullptr;
    MenuHandler m_onMenu;
    ActivateHandler m_onActivate;
};

} // namespace sorvani::services
