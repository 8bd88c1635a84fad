/*
 * Keeps the preferences as one JSON object in a single file. readAll gives an empty map for a
 * missing file and throws PreferencesError with a message for the user when the file cannot be
 * opened or parsed. writeAll creates missing owner-only folders and writes through QSaveFile to a
 * temporary file beside the target. It flushes and syncs that file, renames it over the target
 * and, on Unix, syncs the folder. removeLeftovers deletes temporary files that a killed write left
 * behind.
 */
#include "preferencesfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sorvani::settings {

namespace {

QString unreadable(const QString& path, const QString& why)
{
    // This message also tells the user how to recover, because readAll never changes a file it
    // cannot read.
    return QStringLiteral("Sorvani cannot read its settings file %1 (%2). The file was left as "
                          "it is. Move it somewhere else to start afresh with new settings, or "
                          "restore a good copy, then start Sorvani again.")
        .arg(QDir::toNativeSeparators(path), why);
}

QString unwritable(const QString& path, const QString& why)
{
    return QStringLiteral("Sorvani cannot save its settings file %1 (%2).")
        .arg(QDir::toNativeSeparators(path), why);
}

#ifdef Q_OS_UNIX
// The rename that replaces the file is durable only once its folder is flushed too.
void syncFolder(const QString& folder)
{
    // If the folder cannot be opened, the flush is skipped and the write still counts as done.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
#endif

// Creates the missing folders of the path, each for its owner only; folders that exist keep
// their mode.
bool makeFolder(const QString& folder)
{
    QStringList missing;
    // Walks upward and collects each missing level from the top down: for /a/b/c with only /a
    // present, it gives [/a/b, /a/b/c].
    for (QFileInfo info(folder); !info.exists(); info = QFileInfo(info.absolutePath())) {
        missing.prepend(info.absoluteFilePath());
        if (info.isRoot())
            break;
    }
    for (const QString& path : std::as_const(missing)) {
        // A mkdir that loses a race with another process still succeeds if the path is now a
        // folder.
        if (!QDir().mkdir(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner) &&
            !QFileInfo(path).isDir())
            return false;
    }
    // A path that exists but is a file ends here as false.
    return QFileInfo(folder).isDir();
}

} // namespace

PreferencesFile::PreferencesFile(QString path) : m_path(std::move(path)) {}

QString PreferencesFile::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/preferences.json");
}

QVariantMap PreferencesFile::readAll() const
{
    QFile file(m_path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw PreferencesError(unreadable(m_path, file.errorString()).toStdString());

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        throw PreferencesError(
            unreadable(m_path,
                       QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset))
                .toStdString());
    // Valid JSON that is an array or a bare value is refused as well.
    if (!document.isObject())
        throw PreferencesError(
            unreadable(m_path, QStringLiteral("it does not hold a settings object")).toStdString());
    return document.object().toVariantMap();
}

void PreferencesFile::writeAll(const QVariantMap& entries)
{
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!makeFolder(folder))
        throw PreferencesError(
            unwritable(m_path, QStringLiteral("its folder cannot be created")).toStdString());

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        throw PreferencesError(unwritable(m_path, file.errorString()).toStdString());
#ifdef Q_OS_UNIX
    // The new file takes the mode of this temporary one, whatever the old file had.
    if (::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0)
        throw PreferencesError(
            unwritable(m_path, QStringLiteral("its access cannot be limited to you"))
                .toStdString());
#endif
    const QByteArray bytes = QJsonDocument(QJsonObject::fromVariantMap(entries)).toJson();
    // Throwing before commit leaves the old file in place, because QSaveFile discards an
    // uncommitted temporary file.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw PreferencesError(unwritable(m_path, file.errorString()).toStdString());
#ifdef Q_OS_UNIX
    // flush only hands the bytes to the system. fsync makes them durable before the rename can
    // expose them.
    if (::fsync(file.handle()) != 0)
        throw PreferencesError(
            unwritable(m_path, QStringLiteral("the disk did not confirm the write")).toStdString());
#endif
    // commit renames the temporary file over the target, so a reader sees either the old content
    // or the new.
    if (!file.commit())
        throw PreferencesError(unwritable(m_path, file.errorString()).toStdString());
#ifdef Q_OS_UNIX
    syncFolder(folder);
#endif
}

void PreferencesFile::removeLeftovers()
{
    // QSaveFile writes next to the file under its name, a dot and six random characters.
    const QFileInfo info(m_path);
    // The file name is escaped and the pattern is anchored: preferences.json.AB12cd matches, but
    // preferences.json.bak does not.
    const QRegularExpression temporary(
        QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(info.fileName())));
    const QDir folder = info.absoluteDir();
    const QStringList names =
        folder.entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names)
        if (temporary.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
}

} // namespace sorvani::settings
