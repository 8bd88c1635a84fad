#pragma once

#include "speechengine.h"

#include <QString>
#include <optional>

class PreferencesStore;

// The engine that the language settings call for. English speech (sv_speak_lang "en-US")
// always uses the English engine; Bangla speech (any other value, or none stored) uses the
// English engine when the output is English (sv_language "en" or none stored, the transcriber
// translates) and the Bangla engine for "bn" and "banglish".
const SpeechEngine& speechEngineFor(const std::optional<QString>& spokenLanguage,
                                    const std::optional<QString>& outputLanguage);

// Reads the two settings from the store at every call; nothing is cached.
const SpeechEngine& selectedSpeechEngine(const PreferencesStore& preferences);
// The same with PreferencesStore::instance().
const SpeechEngine& selectedSpeechEngine();
