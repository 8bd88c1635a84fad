/*
 * Converts correction lists to and from the stored text, one "from\tto" line per pair, and reads
 * and writes that text in the preferences store. It also applies corrections to a transcript in
 * two ways. The list overload compiles its pairs at every call. The store overload hands the raw
 * stored text to the per-thread cache in compiledcorrections.
 */
#include "corrections.h"

#include "compiledcorrections.h"
#include "preferencesstore.h"
#include "whitespace.h"

namespace sorvani::text {

namespace {

// A stored field never holds a tab (the field separator) or a line feed (the line
// separator); either would change which pairs come back when the value is read.
QString storableField(const QString& field)
{
    QString result = trimWhiteSpace(field);
    for (QChar& c : result) {
        // Replacing in place keeps the length the same, so "a\tb" is stored as "a b" rather than
        // as two fields.
        if (c == u'\t' || c == u'\n')
            c = u' ';
    }
    return result;
}

} // namespace

QList<CorrectionPair> parseCorrections(const QString& stored)
{
    QList<CorrectionPair> pairs;
    for (const QStringView rawLine : QStringView(stored).split(u'\n')) {
        // Each line is trimmed before the tab search. An empty line has no tab and is skipped.
        const QString line = trimWhiteSpace(rawLine);
        const qsizetype firstTab = line.indexOf(u'\t');
        if (firstTab < 0)
            continue;
        const qsizetype secondTab = line.indexOf(u'\t', firstTab + 1);
        // Example: "teh\tthe\tnote" gives firstTab 3 and secondTab 7, so `to` is the slice from 4
        // of length 3, "the". Without a second tab, `to` runs to the end of the line.
        const qsizetype toEnd = secondTab < 0 ? line.size() : secondTab;
        CorrectionPair pair{
            trimWhiteSpace(QStringView(line).first(firstTab)),
            trimWhiteSpace(QStringView(line).sliced(firstTab + 1, toEnd - firstTab - 1))};
        // A line like "\tthe" parses to an empty `from` and is dropped, so a loaded list never
        // holds one.
        if (!pair.from.isEmpty())
            pairs.append(std::move(pair));
    }
    return pairs;
}

QString formatCorrections(const QList<CorrectionPair>& pairs)
{
    QStringList lines;
    for (const CorrectionPair& pair : pairs) {
        const QString from = storableField(pair.from);
        if (!from.isEmpty())
            lines.append(from + u'\t' + storableField(pair.to));
    }
    // Lines are joined with no trailing line feed. An empty list gives empty text, which reads
    // back the same as an absent value.
    return lines.join(u'\n');
}

QList<CorrectionPair> loadCorrections(const settings::PreferencesStore& store)
{
    return parseCorrections(store.getString(correctionsKey).value_or(QString()));
}

void saveCorrections(settings::PreferencesStore& store, const QList<CorrectionPair>& pairs)
{
    store.setString(correctionsKey, formatCorrections(pairs));
}

QString applyCorrections(const QString& text, const QList<CorrectionPair>& pairs)
{
    return CompiledCorrections(pairs).apply(text);
}

QString applyCorrections(const QString& text, const settings::PreferencesStore& store)
{
    // Unchanged stored text reuses the cached compiled form, so neither parsing nor compiling is
    // repeated.
    return compiledStoredCorrections(store.getString(correctionsKey).value_or(QString()))
        .apply(text);
}

} // namespace sorvani::text
