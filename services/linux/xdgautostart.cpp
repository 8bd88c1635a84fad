/*
 * Switches this program's session start-up entry on and off by writing or removing one
 * desktop-entry file built by desktopentry, and reads that file back to report the state. Both the
 * reading and the removing first check that the entry's Exec starts this very executable, compared
 * by canonical path, so an entry naming another executable is neither reported as enabled nor
 * removed. Failures throw std::runtime_error with a message meant for the user.
 */
#include "xdgautostart.h"

#include "desktopentry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

namespace sorvani::services {

namespace {

// Entries are small; anything much larger is not one of ours.
constexpr qint64 MaxEntrySize = 64 * 1024;

QString readEntry(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // At most MaxEntrySize bytes are read. A file that cannot be opened reads as empty, which
    // isEnabled takes as not enabled.
    return QString::fromUtf8(file.read(MaxEntrySize));
}

bool sameFile(const QString& a, const QString& b)
{
    // canonicalFilePath is empty for a path that does not exist, so a missing file never matches,
    // not even itself; two links to one file do match.
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

} // namespace

XdgAutostart::XdgAutostart(QString program, QString folder)
    : m_program(std::move(program)), m_folder(std::move(folder))
{
}

XdgAutostart XdgAutostart::forThisProgram()
{
    return XdgAutostart(
        QCoreApplication::applicationFilePath(),
        desktopentry::autostartFolder(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath()));
}

QString XdgAutostart::entryPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("sorvani.desktop"));
}

bool XdgAutostart::startsThisProgram(const QString& entryText) const
{
    const std::optional<QString> exec = desktopentry::entryValue(entryText, QStringLiteral("Exec"));
    if (!exec)
        return false;
    const std::optional<QStringList> arguments = desktopentry::execArguments(*exec);
    // Only the first argument is compared, so any further arguments do not matter.
    return arguments && !arguments->isEmpty() && sameFile(arguments->first(), m_program);
}

bool XdgAutostart::isEnabled() const
{
    const QString text = readEntry(entryPath());
    if (text.isEmpty() || !startsThisProgram(text))
        return false;
    const auto isTrue = [&text](const char* key) {
        return desktopentry::entryValue(text, QString::fromLatin1(key)) == QStringLiteral("true");
    };
    const auto isFalse = [&text](const char* key) {
        return desktopentry::entryValue(text, QString::fromLatin1(key)) == QStringLiteral("false");
    };
    // A key that is missing counts as neither true nor false, so an entry with neither key is
    // enabled.
    return !isTrue("Hidden") && !isFalse("X-GNOME-Autostart-enabled");
}

void XdgAutostart::setEnabled(bool on)
{
    const QString path = entryPath();
    if (!on) {
        // A missing entry, or one that starts another program, is left alone without error.
        if (!QFileInfo::exists(path) || !startsThisProgram(readEntry(path)))
            return;
        QFile file(path);
        if (!file.remove())
            fail(QStringLiteral("The start-up entry could not be removed: ") + file.errorString());
        return;
    }

    // A path that did not come through as text (bytes that are not UTF-8) names no file
    // once written down, and the entry would start nothing.
    const std::optional<QString> entry =
        QFileInfo::exists(m_program) ? desktopentry::autostartEntry(m_program) : std::nullopt;
    if (!entry)
        fail(QStringLiteral("The name of Sorvani's folder cannot be written into a start-up "
                            "entry. Move Sorvani to another folder and try again."));
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(m_folder))
        fail(QStringLiteral("The folder of start-up entries could not be created: ") + m_folder);
    QSaveFile file(path);
    // QSaveFile replaces the file only on commit, so after any failure the earlier entry stays as
    // it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(entry->toUtf8()) < 0 || !file.commit())
        fail(QStringLiteral("The start-up entry could not be written: ") + file.errorString());
}

} // namespace sorvani::services
