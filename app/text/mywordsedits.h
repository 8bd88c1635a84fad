#pragma once

#include "corrections.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace sorvani::text {

// The edits of the My Words page as pure steps: each takes the list the page shows and gives
// the list to store, or the error text for the field.

struct WordsEdit {
    QStringList words;
    QString error; // non-empty: nothing to store
};

// What the user typed is split into entries (commas and line breaks); an entry already in the
// list, or typed twice, is skipped (exact, case-sensitive comparison).
WordsEdit addTypedWords(const QStringList& current, const QString& typed);

// Every entry equal to `word`.
QStringList withoutWord(const QStringList& current, const QString& word);

struct CorrectionsEdit {
    QList<CorrectionPair> corrections;
    QString error; // non-empty: nothing to store
};

// Both inputs are trimmed; a pair whose `from` matches the new one ignoring case is replaced,
// and the new pair goes last.
CorrectionsEdit addTypedCorrection(const QList<CorrectionPair>& current, const QString& from,
                                   const QString& to);

// Every pair whose `from` equals `from` exactly.
QList<CorrectionPair> withoutCorrection(const QList<CorrectionPair>& current, const QString& from);

} // namespace sorvani::text
