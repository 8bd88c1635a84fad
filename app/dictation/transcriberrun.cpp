#include "transcriberrun.h"

#include <QCoroProcess>
#include <QProcess>
#include <chrono>

QCoro::Task<TranscriberExit> runTranscriber(QString program, QStringList arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());

    const bool started =
        co_await qCoro(process).start(program, arguments, QIODevice::ReadOnly,
                                      std::chrono::milliseconds(-1));
    if (!started) {
        throw TranscriberError(
            QStringLiteral("The speech engine program (whisper-cli) could not be started: %1. "
                           "Re-install Sorvani.")
                .arg(process.errorString())
                .toStdString());
    }
    if (process.state() != QProcess::NotRunning)
        co_await qCoro(process).waitForFinished(-1);

    TranscriberExit exit;
    exit.crashed = process.exitStatus() == QProcess::CrashExit;
    exit.exitCode = process.exitCode();
    exit.standardError = QString::fromUtf8(process.readAllStandardError());
    co_return exit;
}
