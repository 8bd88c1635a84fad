// The PulseAudio source list against a real server that is not there yet: the list arrives once
// the server starts, and the wait for it costs next to nothing. (A failed attempt used to
// schedule two retries, so the attempts doubled every second until the UI thread did nothing
// else and the window stopped drawing.)
#include "linux/pulsesources.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <ctime>

using sorvani::services::PulseSources;

namespace {

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace

class TestPulseSources : public QObject {
    Q_OBJECT

private slots:
    void serverThatStartsLaterIsFoundCheaply()
    {
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (pulseaudio.isEmpty())
            QSKIP("pulseaudio is not installed");
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Where a session's server is looked for when nothing names one.
        qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());
        qunsetenv("PULSE_SERVER");
        qunsetenv("PULSE_RUNTIME_PATH");
        qunsetenv("DISPLAY");

        QElapsedTimer wall;
        wall.start();
        const double cpuBefore = processCpuSeconds();
        PulseSources sources;
        QCOMPARE(sources.inputs(), std::nullopt);
        bool changed = false;
        sources.setChangeHandler([&] { changed = true; });

        // Failed attempts for a while (long enough for doubling retries to fill the UI
        // thread), then the server.
        QTest::qWait(12000);
        QProcess server;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_STATE_PATH"), folder.filePath(QStringLiteral("pulse")));
        server.setProcessEnvironment(env);
        server.start(
            pulseaudio,
            {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--system=no"),
             QStringLiteral("--use-pid-file=no"), QStringLiteral("--exit-idle-time=-1"),
             QStringLiteral("--disable-shm=yes"), QStringLiteral("--realtime=no"),
             QStringLiteral("--high-priority=no"), QStringLiteral("-L"),
             QStringLiteral("module-native-protocol-unix auth-anonymous=1"), QStringLiteral("-L"),
             QStringLiteral("module-null-source source_name=test_microphone")});
        QVERIFY(server.waitForStarted());

        QTRY_VERIFY_WITH_TIMEOUT(changed, 90000);
        const double cpu = processCpuSeconds() - cpuBefore;
        const double elapsed = double(wall.elapsed()) / 1000;
        server.terminate();
        server.waitForFinished();

        QVERIFY(sources.inputs().has_value());
        const auto inputs = *sources.inputs();
        QVERIFY2(std::any_of(inputs.begin(), inputs.end(),
                             [](const auto& input) { return input.id == "test_microphone"; }),
                 "the server's source is not listed");
        // Waiting is sleeping: a few attempts of a few milliseconds each.
        QVERIFY2(
            cpu < 0.05 * elapsed,
            qPrintable(QStringLiteral("%1 s of CPU in %2 s of waiting").arg(cpu).arg(elapsed)));
    }
};

QTEST_GUILESS_MAIN(TestPulseSources)
#include "tst_pulsesources.moc"
