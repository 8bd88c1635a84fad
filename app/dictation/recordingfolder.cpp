// The recording and its transcript are the user's speech. On Linux the shared temporary
// folder (/tmp) is writable by every user, so a fixed name there could be created first by
// someone else, or be a link that sends our file elsewhere. We therefore use the user's
// runtime folder (XDG_RUNTIME_DIR, which Qt only hands out when it belongs to us with mode
// 0700; without one Qt makes a private /tmp/runtime-<user>), and a 0700 "sorvani" folder in
// it that must be a real directory of ours. On Windows the per-user temporary folder is
// already private to the user.
#include "recordingfolder.h"

#include "voicerecorder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sorvani::dictation {

namespace {

[[noreturn]] void noFolder()
{
    throw std::runtime_error("Unable to get temporary directory");
}

} // namespace

QString recordingFolder()
{
#ifdef Q_OS_UNIX
    const QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        noFolder();
    const QString folder = QDir(base).filePath(QStringLiteral("sorvani"));
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        noFolder();
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid())
        noFolder();
    if ((info.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)
        noFolder();
    return folder;
#else
    const QString folder = QDir::tempPath();
    if (folder.isEmpty() || !QDir(folder).exists())
        noFolder();
    return folder;
#endif
}

void removeLeftoverRecordings(const QString& folder)
{
    // The transcriber's text file is named after the recording.
    const QString recording = QDir(folder).filePath(VoiceRecorder::FileName);
    QFile::remove(recording);
    QFile::remove(recording + QStringLiteral(".out.txt"));
}

} // namespace sorvani::dictation
