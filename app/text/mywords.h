#pragma once

#include "preferencesstore.h"
#include <QString>
#include <QStringList>

namespace sorvani::text {

// The user's own names and words (sv_my_words): one entry per line, joined with "\n".
inline const QString myWordsKey = QStringLiteral("sv_my_words");

// Splits the stored text at "\n", trims each piece and drops empty ones. Duplicates stay.
QStringList parseMyWords(const QString& stored);
// Trims each entry, drops empty ones and later exact (case-sensitive) duplicates, and joins
// the rest with "\n" in their order.
QString formatMyWords(const QStringList& words);

// Read from the store at every call; absent means the empty list.
QStringList loadMyWords(const settings::PreferencesStore& store);
// Stores the list in the format above; returns once the store has accepted it and throws
// PreferencesError when it could not.
void saveMyWords(settings::PreferencesStore& store, const QStringList& words);

// The words that go into whisper-cli's prompt: whole entries in stored order while the joined
// prompt stays within PromptLimit characters. whisper reads only about 224 tokens of a prompt,
// and one over-long argument would make the program fail to start at all (128 KB for one
// argument on Linux, 32,767 characters for the whole command line on Windows).
inline constexpr qsizetype PromptLimit = 600;
QStringList promptWords(const QStringList& words);

// What the user typed into the word field as entries: split at ASCII commas and line feeds,
// each piece trimmed, empty pieces dropped. Other comma characters are part of a word.
QStringList splitWordInput(const QString& typed);

} // namespace sorvani::text
