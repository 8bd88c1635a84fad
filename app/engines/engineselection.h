#pragma once

#include "speechengine.h"

#include "preferencesstore.h"
#include <QString>

namespace sorvani::engines {

// The engine that the language settings call for. English speech (sv_speak_lang "en-US")
// always uses the English engine; Bangla speech (any other value) uses the English engine when
// the output is English (sv_language "en"; the transcriber translates) and the Bangla engine
// for "bn", "banglish" and anything else.
const SpeechEngine& speechEngineFor(const QString& spokenLanguage, const QString& outputLanguage);

// Reads the two settings from the store at every call, with their defaults ("bn-BD" and "en")
// when none is stored; nothing is cached.
const SpeechEngine& selectedSpeechEngine(const settings::PreferencesStore& preferences);

} // namespace sorvani::engines
