#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The parts of a freedesktop.org desktop entry that the start-up entry needs: the Exec
// key's quoting, the file's string escapes, and reading one key back.
namespace sorvani::services::desktopentry {

// The arguments as the value of an Exec key, as written in the file: each argument quoted
// when it holds a reserved character, '%' doubled, then the string escapes of the file
// format on top. Returns none when an argument holds a character that no desktop entry can
// carry (a control character other than tab, newline and carriage return).
std::optional<QString> execValue(const QStringList& arguments);

// The arguments of an Exec value read from a file, string escapes and quoting resolved.
// Returns none for a value that a launcher would refuse (an unclosed quote, a dangling
// escape) and for one with field codes, which this program never writes.
std::optional<QStringList> execArguments(const QString& value);

// The raw value of key in the [Desktop Entry] group of the file's text, or none.
std::optional<QString> entryValue(const QString& text, const QString& key);

// The folder of the session's start-up entries: $XDG_CONFIG_HOME/autostart, where
// XDG_CONFIG_HOME counts only when it is an absolute path, else ~/.config/autostart.
QString autostartFolder(const QString& xdgConfigHome, const QString& home);

// The whole start-up entry that runs program minimised; none as for execValue.
std::optional<QString> autostartEntry(const QString& program);

} // namespace sorvani::services::desktopentry
