/*
 * Handles the user's word list. It parses and formats the stored line-per-entry text, reads and
 * writes it in the preferences, splits what the user typed, and cuts the list to the prompt limit.
 * Stored and typed text share one splitter and differ only in the separator test.
 */
#include "mywords.h"

#include "preferencesstore.h"
#include "whitespace.h"

#include <QSet>

namespace sorvani::text {

namespace {

// Trims the pieces between separators and keeps the non-empty ones.
template <typename IsSeparator>
QStringList splitTrimmed(const QString& text, IsSeparator isSeparator)
{
    QStringList pieces;
    qsizetype start = 0;
    // The loop runs one index past the end so the last piece is flushed too. For "a\nb", i = 3
    // emits "b".
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isSeparator(text[i]))
            continue;
        QString piece = trimWhiteSpace(QStringView(text).sliced(start, i - start));
        if (!piece.isEmpty())
            pieces.append(std::move(piece));
        // Start moves past the separator. Consecutive separators give empty pieces, which are
        // dropped above.
        start = i + 1;
    }
    return pieces;
}

} // namespace

QStringList parseMyWords(const QString& stored)
{
    return splitTrimmed(stored, [](QChar c) { return c == u'\n'; });
}

QString formatMyWords(const QStringList& words)
{
    QStringList kept;
    QSet<QString> seen;
    for (const QString& word : words) {
        QString entry = trimWhiteSpace(word);
        // Duplicates are checked after trimming, so " Dhaka" and "Dhaka" count as one entry. The
        // first occurrence keeps its place.
        if (entry.isEmpty() || seen.contains(entry))
            continue;
        seen.insert(entry);
        kept.append(std::move(entry));
    }
    return kept.join(u'\n');
}

QStringList loadMyWords(const settings::PreferencesStore& store)
{
    return parseMyWords(store.getString(myWordsKey).value_or(QString()));
}

void saveMyWords(settings::PreferencesStore& store, const QStringList& words)
{
    store.setString(myWordsKey, formatMyWords(words));
}

QStringList splitWordInput(const QString& typed)
{
    return splitTrimmed(typed, [](QChar c) { return c == u',' || c == u'\n'; });
}

QStringList promptWords(const QStringList& words)
{
    static const QString separator = QStringLiteral(", ");
    QStringList kept;
    qsizetype length = 0;
    for (const QString& word : words) {
        // The separator counts only between words and lengths are UTF-16 units. Example: "Rahim"
        // then "Karim" give 5, then 5 + 2 + 5 = 12.
        const qsizetype added = (kept.isEmpty() ? 0 : separator.size()) + word.size();
        if (length + added > PromptLimit)
            break;
        kept << word;
        length += added;
    }
    return kept;
}

} // namespace sorvani::text
