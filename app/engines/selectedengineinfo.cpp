/*
 * Mirrors the engine the preferences select as two QML properties.
 */
#include "selectedengineinfo.h"

#include "engineselection.h"

namespace sorvani::engines {

SelectedEngineInfo::SelectedEngineInfo(QObject* parent) : StoreBound(parent) {}

void SelectedEngineInfo::read(settings::PreferencesStore& store)
{
    const SpeechEngine& engine = selectedSpeechEngine(store);
    // Emits changed only when the name or size differs, so a refresh that finds the same selection
    // notifies nobody.
    if (engine.displayName() == m_displayName && engine.sizeMb() == m_sizeMb)
        return;
    m_displayName = engine.displayName();
    m_sizeMb = engine.sizeMb();
    emit changed();
}

} // namespace sorvani::engines
