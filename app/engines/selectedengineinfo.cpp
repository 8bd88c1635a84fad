#include "selectedengineinfo.h"

#include "engineselection.h"

SelectedEngineInfo::SelectedEngineInfo(QObject* parent) : QObject(parent)
{
    refresh();
}

void SelectedEngineInfo::refresh()
{
    const SpeechEngine& engine = selectedSpeechEngine();
    if (engine.displayName() == m_displayName && engine.sizeMb() == m_sizeMb)
        return;
    m_displayName = engine.displayName();
    m_sizeMb = engine.sizeMb();
    emit changed();
}
