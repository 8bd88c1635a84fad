#pragma once

#include "preferencesstore.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace sorvani::text {

// The language the dictated text is typed in (sv_language). Only the exact value "en" is
// English; "bn", "banglish" and any other stored value ask for Bangla output.
struct OutputLanguage {
    static inline const QString key = QStringLiteral("sv_language");
    static inline const QString english = QStringLiteral("en");
    static inline const QString bangla = QStringLiteral("bn");
    static inline const QString banglish = QStringLiteral("banglish");

    // The stored value, or "en" when none is stored; read anew at every call.
    static QString read(const settings::PreferencesStore& store);
    static bool isEnglish(const QString& value) { return value == english; }
};

// The language the user speaks (sv_speak_lang). Only the exact value "en-US" is English
// speech; "bn-BD" and any other stored value mean Bangla or a Bangla-English mix.
struct SpokenLanguage {
    static inline const QString key = QStringLiteral("sv_speak_lang");
    static inline const QString bangla = QStringLiteral("bn-BD");
    static inline const QString english = QStringLiteral("en-US");

    // The stored value, or "bn-BD" when none is stored; read anew at every call.
    static QString read(const settings::PreferencesStore& store);
    static bool isEnglish(const QString& value) { return value == english; }
};

// English speech with Bangla or Banglish output: the one combination the speech engines
// cannot serve. The language card warns about it and shaping adds a note for it.
bool isEnglishSpeechForBanglaOutput(const QString& output, const QString& spoken);

// The coupling rule of the language card: after the output language `pickedOutput` has been
// stored, the spoken language to store as well ("bn-BD" when it was "en-US" and the new
// output is not English), or none when the spoken language stays as it is.
std::optional<QString> spokenLanguageAfterOutputPick(const QString& pickedOutput,
                                                     const QString& spoken);

// What the language card does when the user picks an output language: store it, then apply
// the coupling rule. Throws PreferencesError when a write fails.
void pickOutputLanguage(settings::PreferencesStore& store, const QString& output);

// Picking a spoken language stores it and never changes the output language.
void pickSpokenLanguage(settings::PreferencesStore& store, const QString& spoken);

// The language-dependent arguments of whisper-cli. The transcriber places `language` right
// after "-m MODEL -f WAV", then its fixed output arguments, and `prompt` last.
struct RecognitionArguments {
    QStringList language; // "-l", "bn" or "en", then "-tr" when Bangla speech becomes English
    QStringList prompt;   // "--prompt" and the words joined with ", "; empty without words

    QStringList all() const { return language + prompt; }
};

// `englishEngineSelected`: whether the selected speech engine is the English one (the engine
// catalogue decides that from the same two languages).
RecognitionArguments recognitionArguments(const QString& spoken, const QString& output,
                                          bool englishEngineSelected, const QStringList& myWords);
// The same with the two languages and the word list read from the store now.
RecognitionArguments recognitionArguments(const settings::PreferencesStore& store,
                                          bool englishEngineSelected);

} // namespace sorvani::text
