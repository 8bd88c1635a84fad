#pragma once

#include "preferencesstore.h"
#include <QString>
#include <optional>

namespace sorvani::text {

// The text to paste and, when there is one, a note for the status line.
struct ShapedTranscript {
    QString text;
    std::optional<QString> note;

    friend bool operator==(const ShapedTranscript&, const ShapedTranscript&) = default;
};

// The note for English speech with Bangla or Banglish output that was not transliterated.
inline const QString englishToBanglaNote =
    QStringLiteral(u"English → Bangla translation is not in the free desktop beta yet.");

// Turns the whole content of whisper-cli's text file into the text to paste: white space
// collapsed and trimmed, the corrections applied, Banglish transliteration when asked for and
// the transcript is mostly Bengali, and the corrections applied once more. `output` and
// `spoken` are the values of OutputLanguage and SpokenLanguage read for this dictation; the
// corrections are read from the store at each of the two passes.
ShapedTranscript shapeTranscript(const QString& raw, const QString& output, const QString& spoken,
                                 const settings::PreferencesStore& store);

} // namespace sorvani::text
