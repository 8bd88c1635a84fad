#include "transcriberrun.h"

#include <QCoroSignal>
#include <QProcess>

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

} // namespace

QCoro::Task<TranscriberExit> runTranscriber(QString program, QStringList arguments,
                                            RunningTranscriber& running)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());

    ProcessEnd end(process);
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
    exit.standardError = QString::fromUtf8(process.readAllStandardError());
    co_return exit;
}

} // namespace sorvani::dictation

#include "transcriberrun.moc"
