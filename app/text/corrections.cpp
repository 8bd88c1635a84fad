#include "corrections.h"

#include "account/preferencesstore.h"
#include "whitespace.h"

#include <QRegularExpression>

namespace {

// A stored field never holds a tab (the field separator) or a line feed (the line
// separator); either would change which pairs come back when the value is read.
QString storableField(const QString& field)
{
    QString result = trimWhiteSpace(field);
    for (QChar& c : result) {
        if (c == u'\t' || c == u'\n')
            c = u' ';
    }
    return result;
}

// Makes every character of `text` match literally. ASCII letters and digits stand for
// themselves; every other ASCII character gets a backslash, which in PCRE2 takes away any
// special meaning; characters beyond ASCII are literal already. NUL cannot appear in the
// pattern text, so it is written as an escape.
QString literalPattern(const QString& text)
{
    QString pattern;
    pattern.reserve(text.size() * 2);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0)
            pattern.append(u"\\x{0}");
        else if (u >= 0x80 || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                 (u >= u'0' && u <= u'9'))
            pattern.append(c);
        else
            pattern.append(u'\\').append(c);
    }
    return pattern;
}

QRegularExpression wholeWordExpression(const QString& from)
{
    return QRegularExpression(QStringLiteral(u"(?<![\\p{L}\\p{M}])") + literalPattern(from) +
                                  QStringLiteral(u"(?![\\p{L}\\p{M}])"),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::UseUnicodePropertiesOption);
}

// Replaces every match, left to right and without overlaps, by `to` as it is: a "$1" or
// "\1" in it is text, not a reference to a group.
QString replaceLiterally(const QString& text, const QRegularExpression& expression,
                         const QString& to)
{
    QRegularExpressionMatchIterator matches = expression.globalMatch(text);
    if (!matches.hasNext())
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype copied = 0;
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result.append(QStringView(text).sliced(copied, match.capturedStart() - copied));
        result.append(to);
        copied = match.capturedEnd();
    }
    result.append(QStringView(text).sliced(copied));
    return result;
}

} // namespace

QList<CorrectionPair> parseCorrections(const QString& stored)
{
    QList<CorrectionPair> pairs;
    for (const QStringView rawLine : QStringView(stored).split(u'\n')) {
        const QString line = trimWhiteSpace(rawLine);
        const qsizetype firstTab = line.indexOf(u'\t');
        if (firstTab < 0)
            continue;
        const qsizetype secondTab = line.indexOf(u'\t', firstTab + 1);
        const qsizetype toEnd = secondTab < 0 ? line.size() : secondTab;
        CorrectionPair pair{
            trimWhiteSpace(QStringView(line).first(firstTab)),
            trimWhiteSpace(QStringView(line).sliced(firstTab + 1, toEnd - firstTab - 1))};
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
    return lines.join(u'\n');
}

QList<CorrectionPair> loadCorrections(const PreferencesStore& store)
{
    return parseCorrections(store.getString(correctionsKey).value_or(QString()));
}

QList<CorrectionPair> loadCorrections()
{
    return loadCorrections(PreferencesStore::instance());
}

void saveCorrections(PreferencesStore& store, const QList<CorrectionPair>& pairs)
{
    store.setString(correctionsKey, formatCorrections(pairs));
}

void saveCorrections(const QList<CorrectionPair>& pairs)
{
    saveCorrections(PreferencesStore::instance(), pairs);
}

QString applyCorrections(const QString& text, const QList<CorrectionPair>& pairs)
{
    QString result = text;
    for (const CorrectionPair& pair : pairs) {
        if (!pair.from.isEmpty())
            result = replaceLiterally(result, wholeWordExpression(pair.from), pair.to);
    }
    return result;
}

QString applyCorrections(const QString& text, const PreferencesStore& store)
{
    return applyCorrections(text, loadCorrections(store));
}

QString applyCorrections(const QString& text)
{
    return applyCorrections(text, PreferencesStore::instance());
}
