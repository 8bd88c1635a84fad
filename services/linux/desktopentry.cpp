// Two layers of escaping stack up in an Exec value: the quoting of the Exec key itself
// (a backslash before '"', '`', '$' and '\' inside double quotes) and, applied to the result,
// the file format's string escapes, where a backslash is written "\\". A literal backslash in
// a quoted argument therefore takes four in the file, a dollar sign "\\$". Launchers undo the
// string escapes first, then the quoting; so does execArguments.
#include "desktopentry.h"

#include "autostart.h"

#include <QDir>

namespace sorvani::services::desktopentry {

namespace {

bool isReserved(QChar c)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved.contains(c);
}

bool isUnwritable(QChar c)
{
    // Refused are the control characters below 0x20 except tab, newline and carriage return, plus
    // DEL; stringEscaped has escapes only for those three.
    return (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0x7f;
}

QString quoted(const QString& argument)
{
    // An empty argument needs quotes, or it would vanish when the parts are joined with spaces:
    // {"a", ""} becomes a "".
    bool needsQuotes = argument.isEmpty();
    for (QChar c : argument)
        needsQuotes = needsQuotes || isReserved(c);
    QString out;
    if (needsQuotes)
        out += u'"';
    for (QChar c : argument) {
        // '%' starts a field code, so it is doubled whether quoted or not; execArguments turns
        // "%%" back into '%'.
        if (c == u'%') {
            out += QStringLiteral("%%");
            continue;
        }
        // Only these four get a backslash. Each is also reserved, so an unquoted argument never
        // contains one.
        if (needsQuotes && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            out += u'\\';
        out += c;
    }
    if (needsQuotes)
        out += u'"';
    return out;
}

QString stringEscaped(const QString& text)
{
    QString out;
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            // Spaces are left as they are, though stringUnescaped also accepts "\s".
            out += QStringLiteral("\\\\");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::optional<QString> stringUnescaped(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            out += text[i];
            continue;
        }
        // A backslash as the last character has nothing to escape, and the whole value is refused.
        if (++i == text.size())
            return std::nullopt;
        switch (text[i].unicode()) {
        case u's':
            out += u' ';
            break;
        case u'n':
            out += u'\n';
            break;
        case u't':
            out += u'\t';
            break;
        case u'r':
            out += u'\r';
            break;
        case u'\\':
            out += u'\\';
            break;
        // Not a string escape: left for the Exec quoting, which has its own.
        default:
            out += u'\\';
            out += text[i];
        }
    }
    return out;
}

} // namespace

std::optional<QString> execValue(const QStringList& arguments)
{
    QStringList parts;
    for (const QString& argument : arguments) {
        for (QChar c : argument) {
            if (isUnwritable(c))
                return std::nullopt;
        }
        parts << quoted(argument);
    }
    // The string escapes go over the joined line, so the backslashes that quoting added are
    // doubled as well: a b\c is quoted as "a b\\c" and written as "a b\\\\c".
    return stringEscaped(parts.join(u' '));
}

std::optional<QStringList> execArguments(const QString& value)
{
    // The string escapes are undone first and the quoting second, the reverse of execValue's
    // order.
    const std::optional<QString> exec = stringUnescaped(value);
    if (!exec)
        return std::nullopt;
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool inQuotes = false;
    for (qsizetype i = 0; i < exec->size(); ++i) {
        const QChar c = exec->at(i);
        if (c == u'%') {
            // Only "%%" is accepted, as one literal '%', even inside quotes; any other '%', or one
            // at the very end, is a field code, and the value is refused.
            if (i + 1 < exec->size() && exec->at(i + 1) == u'%') {
                current += u'%';
                inArgument = true;
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (inQuotes) {
            if (c == u'"') {
                inQuotes = false;
            } else if (c == u'\\') {
                if (++i == exec->size())
                    return std::nullopt;
                current += exec->at(i);
            } else {
                current += c;
            }
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            // Runs of whitespace give no empty arguments, since inArgument is false after the
            // first one.
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else if (c == u'"') {
            inQuotes = true;
            // inArgument is set at the opening quote so that "" yields an empty argument, as
            // quoted() writes for an empty string.
            inArgument = true;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inQuotes)
        return std::nullopt;
    if (inArgument)
        arguments << current;
    return arguments;
}

std::optional<QString> entryValue(const QString& text, const QString& key)
{
    bool inEntry = false;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.startsWith(u'[')) {
            // Any group header switches reading on only for [Desktop Entry]; lines before the
            // first header and keys of other groups are skipped.
            inEntry = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (!inEntry || line.startsWith(u'#'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        // Keys are compared after trimming, and the first matching line wins; "Name[de]" does not
        // match "Name". The value is everything after the first '=', so it may hold '=' itself.
        if (equals < 0 || line.left(equals).trimmed() != key)
            continue;
        return line.mid(equals + 1).trimmed();
    }
    return std::nullopt;
}

QString autostartFolder(const QString& xdgConfigHome, const QString& home)
{
    // A relative or empty XDG_CONFIG_HOME is ignored: "" with home "/home/u" gives
    // "/home/u/.config/autostart".
    const QString config = QDir::isAbsolutePath(xdgConfigHome)
                               ? xdgConfigHome
                               : QDir(home).filePath(QStringLiteral(".config"));
    return QDir::cleanPath(QDir(config).filePath(QStringLiteral("autostart")));
}

std::optional<QString> autostartEntry(const QString& program)
{
    // The program path becomes the first argument and StartMinimisedArgument the second.
    const std::optional<QString> exec =
        execValue({program, QString::fromLatin1(StartMinimisedArgument)});
    if (!exec)
        return std::nullopt;
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Sorvani\n"
                          "Comment=Voice typing, ready in the background from log-in\n"
                          "Exec=") +
           *exec +
           QStringLiteral("\n"
                          "Icon=sorvani\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n");
}

} // namespace sorvani::services::desktopentry
