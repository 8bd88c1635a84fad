#pragma once

#include <QString>

namespace sorvani::text {

// whisper marks silence and noise with annotations in brackets instead of words:
// "[BLANK_AUDIO]", "(music)", "[ Silence ]", "(wind blowing)". None of them is speech, so
// they are taken out of the transcript; a transcript of nothing else becomes empty. A
// bracket is an annotation when it holds up to 40 letters, spaces, underscores or hyphens
// (no digits or other punctuation, which dictated text in brackets tends to have).
QString removeNonSpeechTags(const QString& transcript);

} // namespace sorvani::text
