/*
 * Tries tray icon implementations in order and keeps the first whose show succeeds. Candidates are
 * built on the first show, and every one gets the stored handlers.
 */
#include "fallbacktrayicon.h"

namespace sorvani::services {

FallbackTrayIcon::FallbackTrayIcon(std::vector<Factory> candidates)
    : m_factories(std::move(candidates))
{
}

void FallbackTrayIcon::setHandlers(MenuHandler onMenu, ActivateHandler onActivate)
{
    m_onMenu = std::move(onMenu);
    m_onActivate = std::move(onActivate);
    for (const auto& candidate : m_candidates)
        candidate->setHandlers(m_onMenu, m_onActivate);
}

bool FallbackTrayIcon::show(const TrayContent& content)
{
    if (m_chosen)
        return m_chosen->show(content);
    // Candidates are built only once; after all have failed, a later show retries the same
    // objects.
    if (m_candidates.empty()) {
        for (const Factory& factory : m_factories) {
            m_candidates.push_back(factory());
            m_candidates.back()->setHandlers(m_onMenu, m_onActivate);
        }
    }
    for (const auto& candidate : m_candidates) {
        if (candidate->show(content)) {
            m_chosen = candidate.get();
            return true;
        }
    }
    return false;
}

void FallbackTrayIcon::hide()
{
    if (m_chosen)
        m_chosen->hide();
    // With no choice left, the next show tries the candidates from the first again.
    m_chosen = nullptr;
}

} // namespace sorvani::services
