/*
 * Pure edit steps for the My Words page. Each takes the shown list and returns a new list plus an
 * error text, and none of them touches the store.
 */
#include "mywordsedits.h"

#include "mywords.h"
#include "whitespace.h"

namespace sorvani::text {

WordsEdit addTypedWords(const QStringList& current, const QString& typed)
{
    const QStringList entries = splitWordInput(typed);
    // Input of only whitespace or commas gives no entries and produces this error, returning the
    // list unchanged.
    if (entries.isEmpty())
        return {current, QStringLiteral("Type a name or word first")};

    QStringList words = current;
    for (const QString& entry : entries) {
        // Entries appended earlier in this loop are checked too, so "Rahim, Rahim" adds the word
        // once.
        if (!words.contains(entry, Qt::CaseSensitive))
            words.append(entry);
    }
    return {words, {}};
}

QStringList withoutWord(const QStringList& current, const QString& word)
{
    QStringList words = current;
    // The match is exact and case-sensitive, so "rahim" does not remove "Rahim".
    words.removeAll(word);
    return words;
}

CorrectionsEdit addTypedCorrection(const QList<CorrectionPair>& current, const QString& from,
                                   const QString& to)
{
    const CorrectionPair pair{trimWhiteSpace(from), trimWhiteSpace(to)};
    if (pair.from.isEmpty() || pair.to.isEmpty())
        return {current, QStringLiteral("Fill in both boxes")};

    // Example: adding "Teh" replaces an existing "teh" pair. The replaced pair loses its position
    // and the new pair goes last.
    const QString key = pair.from.toLower();
    QList<CorrectionPair> corrections;
    for (const CorrectionPair& existing : current) {
        if (existing.from.toLower() != key)
            corrections.append(existing);
    }
    corrections.append(pair);
    return {corrections, {}};
}

QList<CorrectionPair> withoutCorrection(const QList<CorrectionPair>& current, const QString& from)
{
    QList<CorrectionPair> corrections;
    for (const CorrectionPair& existing : current) {
        // The comparison is exact, unlike the case-blind check when adding, so "Teh" does not
        // remove a "teh" pair.
        if (existing.from != from)
            corrections.append(existing);
    }
    return corrections;
}

} // namespace sorvani::text
