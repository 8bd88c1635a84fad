/*
 * Maps the two language settings to one of the two speech engines, and reads those settings from
 * the preferences when asked.
 */
#include "engineselection.h"

#include "languagesettings.h"
#include "preferencesstore.h"

namespace sorvani::engines {

const SpeechEngine& speechEngineFor(const QString& spokenLanguage, const QString& outputLanguage)
{
    // Either English side is enough, so Bangla speech with English output still gets the English
    // engine.
    if (text::SpokenLanguage::isEnglish(spokenLanguage) ||
        text::OutputLanguage::isEnglish(outputLanguage))
        return SpeechEngine::english();
    return SpeechEngine::bangla();
}

const SpeechEngine& selectedSpeechEngine(const settings::PreferencesStore& preferences)
{
    return speechEngineFor(text::SpokenLanguage::read(preferences),
                           text::OutputLanguage::read(preferences));
}

} // namespace sorvani::engines
