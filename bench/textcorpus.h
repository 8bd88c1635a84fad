#pragma once

#include <QString>

// Deterministic inputs for the text benchmarks, built from everyday Bangla and English words.

// Bengali prose of about `chars` UTF-16 code units, with spaces, commas and dandas.
QString bengaliProse(qsizetype chars);

// A dictation of `words` words, about three in four Bangla and the rest English, with a line
// break now and then as whisper-cli writes them.
QString mixedTranscript(int words);

// A stored sv_corrections value with `pairs` pairs: one in ten has a `from` that occurs in
// mixedTranscript (Bangla or English), the others are words the transcript does not hold.
QString storedCorrections(int pairs);
