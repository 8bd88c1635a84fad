#include "engineselection.h"

#include "account/preferencesstore.h"

const SpeechEngine& speechEngineFor(const std::optional<QString>& spokenLanguage,
                                    const std::optional<QString>& outputLanguage)
{
    if (spokenLanguage.value_or(QStringLiteral("bn-BD")) == QLatin1String("en-US"))
        return SpeechEngine::english();
    if (outputLanguage.value_or(QStringLiteral("en")) == QLatin1String("en"))
        return SpeechEngine::english();
    return SpeechEngine::bangla();
}

const SpeechEngine& selectedSpeechEngine(const PreferencesStore& preferences)
{
    return speechEngineFor(preferences.getString(QStringLiteral("sv_speak_lang")),
                           preferences.getString(QStringLiteral("sv_language")));
}

const SpeechEngine& selectedSpeechEngine()
{
    return selectedSpeechEngine(PreferencesStore::instance());
}
