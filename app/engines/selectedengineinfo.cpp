#include "selectedengineinfo.h"

#include "engineselection.h"

namespace sorvani::engines {

SelectedEngineInfo::SelectedEngineInfo(QObject* parent) : QObject(parent) {}

void SelectedEngineInfo::setStore(settings::PreferencesStore* store)
{
    if (store == m_store)
        return;
    m_store = store;
    emit storeChanged();
    refresh();
}

void SelectedEngineInfo::refresh()
{
    if (!m_store)
        return;
    const SpeechEngine& engine = selectedSpeechEngine(*m_store);
    if (engine.displayName() == m_displayName && engine.sizeMb() == m_sizeMb)
        return;
    m_displayName = engine.displayName();
    m_sizeMb = engine.sizeMb();
    emit changed();
}

} // namespace sorvani::engines
