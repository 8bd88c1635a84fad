#include "compiledcorrections.h"

#include <memory>

namespace sorvani::text {

namespace {

// Makes every character of `text` match literally. ASCII letters and digits stand for
// themselves; every other ASCII character gets a backslash, which in PCRE2 takes away any
// special meaning; characters beyond ASCII are literal already. NUL is written as a braced
// escape, so a digit after it cannot turn it into an octal number.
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

// Neither a letter nor a combining mark of any script may touch a match on either side.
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

CompiledCorrections::CompiledCorrections(const QList<CorrectionPair>& pairs)
{
    m_compiled.reserve(pairs.size());
    for (const CorrectionPair& pair : pairs) {
        if (pair.from.isEmpty())
            continue;
        QRegularExpression expression = wholeWordExpression(pair.from);
        // Only a `from` that is not valid UTF-16 (a lone surrogate, possible in a hand-edited
        // settings file) fails to compile; it can match nothing, so it is left out.
        if (!expression.isValid())
            continue;
        expression.optimize();
        m_compiled.append({std::move(expression), pair.to});
    }
}

QString CompiledCorrections::apply(const QString& text) const
{
    QString result = text;
    for (const Compiled& compiled : m_compiled)
        result = replaceLiterally(result, compiled.expression, compiled.to);
    return result;
}

const CompiledCorrections& compiledStoredCorrections(const QString& stored)
{
    struct Entry {
        QString stored;
        CompiledCorrections compiled;
    };
    thread_local std::unique_ptr<Entry> last;
    if (!last || last->stored != stored)
        last.reset(new Entry{stored, CompiledCorrections(parseCorrections(stored))});
    return last->compiled;
}

} // namespace sorvani::text
