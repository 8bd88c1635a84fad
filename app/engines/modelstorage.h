#pragma once

#include "speechengine.h"

#include "preferencesstore.h"
#include <QString>

namespace sorvani::engines {

// Where the model files live: <per-user application data>/whisper/, i.e.
// QStandardPaths::AppDataLocation ("Velmora/Sorvani" as the program names itself) + "whisper".
// Every call makes sure the folder exists, creating it with its parents; so does every call
// below. Throws SpeechEngineError when there is no per-user folder or it cannot be created.
QString modelDirectory();

// The full path of the engine's model file. The file itself is neither created nor opened.
QString modelFile(const SpeechEngine& engine);

// True exactly when a file exists at modelFile(engine); its size and content are not checked,
// so an empty or damaged file counts (whisper-cli reports it when it runs). Throws as above.
bool isInstalled(const SpeechEngine& engine);

// Shorthands for the engine the settings select now.
QString selectedModelFile(const settings::PreferencesStore& preferences);
bool isSelectedEngineInstalled(const settings::PreferencesStore& preferences);

} // namespace sorvani::engines
