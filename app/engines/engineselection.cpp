#include "engineselection.h"

#include "account/preferencesstore.h"
#include "text/languagesettings.h"

const SpeechEngine& speechEngineFor(const QString& spokenLanguage, const QString& outputLanguage)
{
    if (SpokenLanguage::isEnglish(spokenLanguage) || OutputLanguage::isEnglish(outputLanguage))
        return SpeechEngine::english();
    return SpeechEngine::bangla();
}

const SpeechEngine& selectedSpeechEngine(const PreferencesStore& preferences)
{
    return speechEngineFor(SpokenLanguage::read(preferences), OutputLanguage::read(preferences));
}

const SpeechEngine& selectedSpeechEngine()
{
    return selectedSpeechEngine(PreferencesStore::instance());
}
