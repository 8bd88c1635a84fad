#pragma once

#include "preferencesstore.h"
#include <QList>
#include <QString>

namespace sorvani::text {

// One auto-correction: where the speech engine writes `from` as a whole word (any case),
// the text gets `to`, exactly as stored.
struct CorrectionPair {
    QString from; // never empty in a loaded list
    QString to;

    friend bool operator==(const CorrectionPair&, const CorrectionPair&) = default;
};

// Stored as one string under sv_corrections: one "from\tto" line per pair, lines joined
// with "\n"; absent and empty both mean no corrections.
inline const QString correctionsKey = QStringLiteral("sv_corrections");

// Reads the stored text leniently: lines without a tab or with an empty `from` are skipped,
// text after a second tab is ignored, and the order of the lines is kept.
QList<CorrectionPair> parseCorrections(const QString& stored);
// Trims both fields, turns tabs and line feeds inside them into spaces and leaves out pairs
// whose `from` is then empty.
QString formatCorrections(const QList<CorrectionPair>& pairs);

// Read from the store at every call; nothing is kept between calls.
QList<CorrectionPair> loadCorrections(const settings::PreferencesStore& store);
// Returns once the store has accepted the value; throws PreferencesError when it could not.
void saveCorrections(settings::PreferencesStore& store, const QList<CorrectionPair>& pairs);

// Applies the pairs in list order, each to the result of the one before. A pair replaces
// every occurrence of its `from` (literal text, Unicode case-insensitive) that has neither a
// letter nor a combining mark of any script right before or right after it.
QString applyCorrections(const QString& text, const QList<CorrectionPair>& pairs);
// The same with the pairs loaded from the store now, so an edit applies at the next call.
QString applyCorrections(const QString& text, const settings::PreferencesStore& store);

} // namespace sorvani::text
