/*
 * Replaces each annotation in brackets, parentheses or asterisks with a space.
 */
#include "nonspeech.h"

#include <QRegularExpression>

namespace sorvani::text {

QString removeNonSpeechTags(const QString& transcript)
{
    static const QRegularExpression tag(
        QStringLiteral(
            R"(\[[\p{L}\p{M} _\-]{1,40}\]|\([\p{L}\p{M} _\-]{1,40}\)|\*[\p{L}\p{M} _\-]{1,40}\*)"),
        QRegularExpression::UseUnicodePropertiesOption);
    QString text = transcript;
    // A space rather than nothing keeps "a(music)b" as two words; later collapsing removes the
    // extra spaces.
    text.replace(tag, QStringLiteral(" "));
    return text;
}

} // namespace sorvani::text
