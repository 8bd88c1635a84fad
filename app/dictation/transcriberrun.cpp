#include "transcriberrun.h"

#include <QCoroSignal>
#include <QProcess>
#include <cstdio>

namespace sorvani::dictation {

namespace {

// Qt reports a program that cannot be started with an error and never with "finished"; this
// turns both ends into the one signal the run waits for. (Waiting on stateChanged instead is
// not possible: QCoro would bind its private-signal argument to a null reference.)
class ProcessEnd : public QObject {
    Q_OBJECT
public:
    explicit ProcessEnd(QProcess& process)
    {
        connect(&process, &QProcess::finished, this, &ProcessEnd::ended);
        connect(&process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                emit ended();
        });
    }

signals:
    void ended();
};

// whisper-cli writes its whole model-loading log to standard error, and a broken one may write
// without end. The run keeps the beginning and the end of it (what says what failed is found
// there) and passes every chunk on to the program's own log as it arrives.
class StandardErrorKeeper : public QObject {
public:
    static constexpr qsizetype KeptBytes = 32 * 1024;

    explicit StandardErrorKeeper(QProcess& process) : m_process(process)
    {
        connect(&process, &QProcess::readyReadStandardError, this, &StandardErrorKeeper::take);
    }

    void take()
    {
        const QByteArray chunk = m_process.readAllStandardError();
        std::fwrite(chunk.constData(), 1, size_t(chunk.size()), stderr);
        if (m_head.size() < KeptBytes) {
            const qsizetype room = KeptBytes - m_head.size();
            m_head += chunk.left(room);
            m_tail += chunk.mid(room);
        } else {
            m_tail += chunk;
        }
        if (m_tail.size() > KeptBytes) {
            m_tail = m_tail.right(KeptBytes);
            m_cut = true;
        }
    }

    QString text() const
    {
        const QByteArray joined =
            m_cut ? m_head + QByteArrayLiteral("\n…\n") + m_tail : m_head + m_tail;
        return QString::fromUtf8(joined);
    }

private:
    QProcess& m_process;
    QByteArray m_head;
    QByteArray m_tail;
    bool m_cut = false;
};

} // namespace

QCoro::Task<TranscriberExit> runTranscriber(QString program, QStringList arguments,
                                            QString workingFolder, RunningTranscriber& running)
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());

    ProcessEnd end(process);
    StandardErrorKeeper standardError(process);
    process.start(program, arguments, QIODevice::ReadOnly);
    if (process.state() != QProcess::NotRunning) {
        running = {&process, &end};
        co_await qCoro(&end, &ProcessEnd::ended);
        running = {};
    }
    if (process.error() == QProcess::FailedToStart) {
        // Qt's text ends in a full stop on some platforms and not on others.
        QString reason = process.errorString();
        while (reason.endsWith(QLatin1Char('.')))
            reason.chop(1);
        throw TranscriberError(
            QStringLiteral("The speech engine program (whisper-cli) could not be started: %1. "
                           "Re-install Sorvani.")
                .arg(reason)
                .toStdString());
    }

    TranscriberExit exit;
    exit.crashed = process.exitStatus() == QProcess::CrashExit;
    exit.exitCode = process.exitCode();
    standardError.take();
    exit.standardError = standardError.text();
    co_return exit;
}

} // namespace sorvani::dictation

#include "transcriberrun.moc"
