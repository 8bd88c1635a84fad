/*
 * Turns QML's plain lists into word and correction edits and back. Each invokable takes the
 * current stored list plus what was typed, and returns either the new list or an error to show.
 * Corrections cross the boundary as maps with "from" and "to" keys. fromVariant turns them into
 * CorrectionPair values before an edit, and toVariant turns the result back. The object keeps no
 * state between calls.
 */
#include "mywordsrules.h"

#include "mywordsedits.h"

namespace sorvani::text {

QVariantMap MyWordsRules::addWords(const QStringList& current, const QString& typed) const
{
    const WordsEdit edit = addTypedWords(current, typed);
    // An error wins: the map then holds only "error" and no list, so QML has nothing to store.
    if (!edit.error.isEmpty())
        return {{QStringLiteral("error"), edit.error}};
    return {{QStringLiteral("words"), edit.words}};
}

QStringList MyWordsRules::removeWord(const QStringList& current, const QString& word) const
{
    return withoutWord(current, word);
}

QVariantMap MyWordsRules::addCorrection(const QVariantList& current, const QString& from,
                                        const QString& to) const
{
    const CorrectionsEdit edit = addTypedCorrection(fromVariant(current), from, to);
    if (!edit.error.isEmpty())
        return {{QStringLiteral("error"), edit.error}};
    return {{QStringLiteral("corrections"), toVariant(edit.corrections)}};
}

QVariantList MyWordsRules::removeCorrection(const QVariantList& current, const QString& from) const
{
    return toVariant(withoutCorrection(fromVariant(current), from));
}

QVariantList MyWordsRules::toVariant(const QList<CorrectionPair>& pairs)
{
    QVariantList list;
    list.reserve(pairs.size());
    for (const CorrectionPair& pair : pairs)
        list.append(
            QVariantMap{{QStringLiteral("from"), pair.from}, {QStringLiteral("to"), pair.to}});
    return list;
}

QList<CorrectionPair> MyWordsRules::fromVariant(const QVariantList& pairs)
{
    QList<CorrectionPair> list;
    list.reserve(pairs.size());
    for (const QVariant& item : pairs) {
        const QVariantMap pair = item.toMap();
        // An item that is not a map, or lacks a key, gives an empty string for that side, because
        // toMap and value return empty values.
        list.append({pair.value(QStringLiteral("from")).toString(),
                     pair.value(QStringLiteral("to")).toString()});
    }
    return list;
}

} // namespace sorvani::text
