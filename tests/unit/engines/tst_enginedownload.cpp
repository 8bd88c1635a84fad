// Downloads from the model-server fixture, a real HTTP server on 127.0.0.1, into a private
// folder: every outcome is checked on disk (model file, partial file) and on the client side
// (progress calls, no socket left open).
#include "downloadrules.h"
#include "enginedownload.h"
#include "modelstorage.h"
#include "speechengine.h"
#include "speechengineerror.h"

#include "buildconfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <qcorotask.h>

#include <csignal>
#include <sys/resource.h>

using namespace sorvani::engines;

namespace {

constexpr qint64 MiB = 1024 * 1024;
constexpr qint64 englishSize = 466 * MiB;
constexpr double noCheck = -2; // progress column: do not look at this end
constexpr double noCalls = -1; // progress column: the callback must never run

struct Progress {
    double fraction;
    qint64 partialSize; // the partial file's size when the callback ran
};

QCoro::Task<QString> attempt(QCoro::Task<> download)
{
    try {
        co_await download;
    } catch (const SpeechEngineError& error) {
        co_return QString::fromStdString(error.what());
    }
    co_return QString();
}

// The most memory this process has held so far, in bytes.
qint64 peakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

int openSockets()
{
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::NoDotAndDotDot))
        count += fd.symLinkTarget().contains(QLatin1String("socket:")) ? 1 : 0;
    return count;
}

// A model body of the server: GGML's magic, then byte i is i % 251.
bool isPattern(const QByteArray& bytes)
{
    if (!bytes.startsWith("lmgg"))
        return false;
    for (qsizetype i = 4; i < bytes.size(); ++i) {
        if (quint8(bytes[i]) != i % 251)
            return false;
    }
    return true;
}

} // namespace

class TestEngineDownload : public QObject {
    Q_OBJECT

    QProcess server;
    QString base;
    QTemporaryDir dir;
    int baselineSockets = 0;
    QList<Progress> progress;

    QString model() const { return dir.filePath(QStringLiteral("ggml-small.bin")); }
    QString partial() const { return model() + QStringLiteral(".part"); }

    QString download(const QString& url, qint64 fallback = englishSize)
    {
        progress.clear();
        const QString part = partial();
        auto onProgress = [this, part](double fraction) {
            progress.append({fraction, QFileInfo(part).size()});
        };
        return QCoro::waitFor(attempt(downloadFile(QUrl(url), model(), fallback, onProgress)));
    }

    static QString clientError(const QString& text) { return QStringLiteral("client:") + text; }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        server.setProgram(QStringLiteral(MODEL_SERVER));
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start();
        QVERIFY2(server.waitForStarted(), qPrintable(server.errorString()));
        while (!server.canReadLine())
            QVERIFY(server.waitForReadyRead(10000));
        const QByteArray line = server.readLine().trimmed();
        QVERIFY2(line.startsWith("PORT "), line.constData());
        base = QStringLiteral("http://127.0.0.1:%1").arg(QString::fromLatin1(line.mid(5)));

        // Qt sets up its network machinery at the first request; count sockets after that.
        QCOMPARE(download(base + "/bytes/warm?size=2000000&magic=1"), QString());
        QFile::remove(model());
        QTest::qWait(200);
        baselineSockets = openSockets();
    }

    void cleanupTestCase()
    {
        server.terminate();
        server.waitForFinished(5000);
    }

    void cleanup() { QFile::remove(model()); }

    void outcomes_data()
    {
        QTest::addColumn<QString>("url");
        // empty: installed; "client:..." the client's text; "failed:" any text
        QTest::addColumn<QString>("error");
        QTest::addColumn<qint64>("modelSize");
        QTest::addColumn<double>("firstProgress");
        QTest::addColumn<double>("lastProgress");

        const QString incomplete = QStringLiteral("Exception: Download incomplete");
        const QString anyFailure = QStringLiteral("failed:"); // any text, the download failed
        const QString notModel =
            QStringLiteral("Exception: The server did not send a speech engine model");
        QTest::newRow("200 with content length") << base + "/bytes/m?size=2000000&magic=1"
                                                 << QString() << qint64(2000000) << noCheck << 1.0;
        // Without a length, the end of the body cannot be told from a reset connection: a body
        // far short of the engine's size is not taken.
        QTest::newRow("200 without content length, clean end after 2,000,000 bytes")
            << base + "/bytes/m?size=2000000&length=none&magic=1" << incomplete << qint64(-1)
            << noCheck << 2000000.0 / englishSize;
        // Nor with a chunked body, whose end mark Qt can make up for a lost connection: one far
        // short of the engine's size is not taken either.
        QTest::newRow("chunked body of 2,000,000 bytes")
            << base + "/bytes/m?size=2000000&chunked=1&magic=1" << incomplete << qint64(-1)
            << noCheck << 2000000.0 / englishSize;
        QTest::newRow("500-byte error page with status 200")
            << base + "/bytes/m?size=500" << incomplete << qint64(-1) << 1.0 << 1.0;
        QTest::newRow("2,000,000 bytes that are not a model, with status 200")
            << base + "/bytes/m?size=2000000" << notModel << qint64(-1) << noCheck << 1.0;
        QTest::newRow("404") << base + "/status/404"
                             << QStringLiteral("Exception: Download failed (404)") << qint64(-1)
                             << noCalls << noCalls;
        QTest::newRow("500 with a large body, which is not read")
            << base + "/bytes/m?size=200000000&status=500"
            << QStringLiteral("Exception: Download failed (500)") << qint64(-1) << noCalls
            << noCalls;
        // HTTP lets a stated length of 0 win: the client takes the response as empty and never
        // reads the body that follows (the full bar for that case is in the progress rules).
        QTest::newRow("content length 0 with a chunked body")
            << base + "/bytes/m?size=2000000&chunked=1&length=0&magic=1" << incomplete << qint64(-1)
            << noCalls << noCalls;
        QTest::newRow("5 redirects") << base + "/redirect/5/bytes/m?size=2000000&magic=1"
                                     << QString() << qint64(2000000) << noCheck << 1.0;
        QTest::newRow("6 redirects")
            << base + "/redirect/6/bytes/m?size=2000000" << clientError("Too many redirects")
            << qint64(-1) << noCalls << noCalls;
        QTest::newRow("redirect to a 404")
            << base + "/redirect/2/status/404" << QStringLiteral("Exception: Download failed (404)")
            << qint64(-1) << noCalls << noCalls;
        // A redirect status with nowhere to go is the final answer.
        QTest::newRow("302 without a Location")
            << base + "/status/302" << QStringLiteral("Exception: Download failed (302)")
            << qint64(-1) << noCalls << noCalls;
        // Each hop's headers are its own: the redirect's "Content-Length: 0" never stands in
        // for the length the final response does not state.
        QTest::newRow("redirect, then no length, cut after 1,500,000")
            << base + "/redirect/1/bytes/m?size=2000000&length=none&cut=1500000&magic=1"
            << incomplete << qint64(-1) << noCheck << 1500000.0 / englishSize;
        QTest::newRow("cut after 1,500,000 of a stated 2,000,000")
            << base + "/bytes/m?size=2000000&cut=1500000&magic=1" << incomplete << qint64(-1)
            << noCheck << noCheck;
        QTest::newRow("reset after 1,500,000 of a stated 2,000,000")
            << base + "/bytes/m?size=2000000&reset=1500000&magic=1" << incomplete << qint64(-1)
            << noCheck << noCheck;
        // Depending on when Qt reads the end of the connection, its own error or an end that
        // the length rule rejects; never a wait without end.
        QTest::newRow("chunked body cut after 1,500,000")
            << base + "/bytes/m?size=2000000&chunked=1&cut=1500000&magic=1" << anyFailure
            << qint64(-1) << noCheck << noCheck;
        QTest::newRow("no length, cut after 1,500,000")
            << base + "/bytes/m?size=2000000&length=none&cut=1500000&magic=1" << incomplete
            << qint64(-1) << noCheck << 1500000.0 / englishSize;
        QTest::newRow("no length, reset after 1,500,000")
            << base + "/bytes/m?size=2000000&length=none&reset=1500000&magic=1" << incomplete
            << qint64(-1) << noCheck << noCheck;
        QTest::newRow("negative length, reset after 1,500,000")
            << base + "/bytes/m?size=2000000&length=-5&reset=1500000&magic=1" << incomplete
            << qint64(-1) << noCheck << noCheck;
        QTest::newRow("garbled length, reset after 1,500,000")
            << base + "/bytes/m?size=2000000&length=abc&reset=1500000&magic=1" << incomplete
            << qint64(-1) << noCheck << noCheck;
        QTest::newRow("no length, cut after 500,000")
            << base + "/bytes/m?size=2000000&length=none&cut=500000&magic=1" << incomplete
            << qint64(-1) << noCheck << 500000.0 / englishSize;

        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QString nobody = QStringLiteral("http://127.0.0.1:%1/m").arg(closed.serverPort());
        closed.close();
        QTest::newRow("nothing listening")
            << nobody << clientError("Connection refused") << qint64(-1) << noCalls << noCalls;
    }
    void outcomes()
    {
        QFETCH(QString, url);
        QFETCH(QString, error);
        QFETCH(qint64, modelSize);
        QFETCH(double, firstProgress);
        QFETCH(double, lastProgress);

        const QString text = download(url);
        qInfo() << "outcome:" << text;
        if (error == QLatin1String("failed:")) {
            QVERIFY2(!text.isEmpty(), "installed");
        } else if (error.startsWith("client:")) {
            // The network client's words (Qt's, or the redirect loop's in the same words),
            // never dressed up as one of ours.
            QVERIFY2(!text.isEmpty() && !text.startsWith("Exception:"), qPrintable(text));
            if (error.size() > 7)
                QCOMPARE(text, error.mid(7));
        } else {
            QCOMPARE(text, error);
        }

        QVERIFY2(!QFileInfo::exists(partial()), "partial file left behind");
        QCOMPARE(QFileInfo::exists(model()), modelSize >= 0);
        if (modelSize >= 0) {
            QFile file(model());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QCOMPARE(bytes.size(), modelSize);
            QVERIFY(isPattern(bytes));
        }

        // One call per chunk, each after the chunk reached the file.
        if (firstProgress == noCalls) {
            QCOMPARE(progress.size(), 0);
        } else {
            QVERIFY(!progress.isEmpty());
            for (qsizetype i = 0; i < progress.size(); ++i) {
                QVERIFY(progress[i].fraction >= 0.0 && progress[i].fraction <= 1.0);
                if (i > 0) {
                    QVERIFY(progress[i].fraction >= progress[i - 1].fraction);
                    QVERIFY(progress[i].partialSize > progress[i - 1].partialSize);
                }
            }
            if (firstProgress != noCheck)
                QCOMPARE(progress.first().fraction, firstProgress);
            if (lastProgress != noCheck)
                QCOMPARE(progress.last().fraction, lastProgress);
            if (modelSize >= 0)
                QCOMPARE(progress.last().partialSize, modelSize);
        }

        // The client is closed on every way out.
        QTRY_COMPARE(openSockets(), baselineSockets);
    }

    void leftoverPartialFileIsStartedAfresh_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("installed");
        QTest::newRow("then a good download") << base + "/bytes/m?size=2000000&magic=1" << true;
        QTest::newRow("then a 404") << base + "/status/404" << false;
    }
    void leftoverPartialFileIsStartedAfresh()
    {
        QFETCH(QString, url);
        QFETCH(bool, installed);
        {
            QFile leftover(partial());
            QVERIFY(leftover.open(QIODevice::WriteOnly));
            leftover.write(QByteArray(3000000, 'X'));
        }
        const QString text = download(url);
        QCOMPARE(text.isEmpty(), installed);
        QVERIFY(!QFileInfo::exists(partial()));
        QCOMPARE(QFileInfo::exists(model()), installed);
        if (!installed)
            return;
        // At every chunk the partial file held exactly what had arrived: it was truncated at
        // open, not appended to.
        for (const Progress& step : std::as_const(progress))
            QCOMPARE(step.partialSize, qRound64(step.fraction * 2000000));
        QFile file(model());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes.size(), 2000000);
        QVERIFY(isPattern(bytes));
    }

    void writeFailureLeavesNothingBehind_data()
    {
        QTest::addColumn<bool>("sizeLimit");
        QTest::addColumn<QString>("reason");
        QTest::newRow("partial file on a full disk")
            << false << QStringLiteral("No space left on device");
        QTest::newRow("file size limit reached mid-stream")
            << true << QStringLiteral("File too large");
    }
    void writeFailureLeavesNothingBehind()
    {
        QFETCH(bool, sizeLimit);
        QFETCH(QString, reason);
        rlimit saved{};
        if (sizeLimit) {
            // Writes past 1 MiB fail with EFBIG instead of killing the process.
            std::signal(SIGXFSZ, SIG_IGN);
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
            rlimit limited = saved;
            limited.rlim_cur = MiB;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        } else {
            // /dev/full accepts the open and fails every write as a full disk does.
            QVERIFY(QFile::link(QStringLiteral("/dev/full"), partial()));
        }
        const QString text = download(base + "/bytes/m?size=4000000&magic=1");
        if (sizeLimit)
            setrlimit(RLIMIT_FSIZE, &saved);

        QCOMPARE(text, QStringLiteral("Cannot write %1: %2").arg(partial(), reason));
        QVERIFY(!QFileInfo::exists(partial()) && !QFileInfo(partial()).isSymLink());
        QVERIFY(!QFileInfo::exists(model()));
        QCOMPARE(progress.isEmpty(), !sizeLimit); // the limit lets the first MiB through
        QTRY_COMPARE(openSockets(), baselineSockets);
    }

    // A disk (or a screen) slower than the network must not pile the body up in memory,
    // whatever ends the body; and no ending may leave the download waiting for good, also when
    // the server closes the connection while the client is still far behind.
    void bodyNeverPilesUpInMemory_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<qint64>("modelSize"); // -1: not installed
        QTest::addColumn<bool>("stallAtFirst");
        const QString big = base + "/bytes/m?size=150000000&magic=1&chunk=65536";
        const QString small = base + "/bytes/m?size=20000000&magic=1&chunk=65536";
        QTest::newRow("chunked") << big + "&chunked=1" << qint64(150000000) << false;
        QTest::newRow("chunked, connection closed after the end")
            << big + "&chunked=1&close=1" << qint64(150000000) << false;
        QTest::newRow("chunked, cut after 120 MB")
            << big + "&chunked=1&cut=120000000" << qint64(-1) << false;
        QTest::newRow("no length") << big + "&length=none" << qint64(150000000) << false;
        QTest::newRow("with length") << big << qint64(150000000) << false;
        QTest::newRow("client behind, chunked, closed after the end")
            << small + "&chunked=1&close=1" << qint64(20000000) << true;
        QTest::newRow("client behind, chunked, cut")
            << small + "&chunked=1&cut=15000000" << qint64(-1) << true;
        QTest::newRow("client behind, no length")
            << small + "&length=none" << qint64(20000000) << true;
    }
    void bodyNeverPilesUpInMemory()
    {
        QFETCH(QString, url);
        QFETCH(qint64, modelSize);
        QFETCH(bool, stallAtFirst);
        const qint64 before = peakMemory();
        QVERIFY(before > 0);
        qint64 calls = 0;
        // Each chunk costs a little time, as a busy screen would; stalled at first, the
        // client is still far behind when the server has sent everything.
        auto slow = [&calls, stallAtFirst](double) {
            ++calls;
            if (stallAtFirst && calls < 20)
                QThread::msleep(300);
            else if (calls % 4 == 0)
                QThread::usleep(500);
        };
        // The engine's size is the whole body's, so a body ended by the connection may be
        // taken and only a cut decides.
        const qint64 whole = url.contains(QLatin1String("size=150000000")) ? 150000000 : 20000000;
        const QString text = QCoro::waitFor(attempt(downloadFile(QUrl(url), model(), whole, slow)));
        qInfo() << "outcome:" << text << "peak growth MB:" << (peakMemory() - before) / 1e6;
        QCOMPARE(text.isEmpty(), modelSize >= 0);
        QCOMPARE(QFileInfo::exists(model()), modelSize >= 0);
        if (modelSize >= 0)
            QCOMPARE(QFileInfo(model()).size(), modelSize);
        QVERIFY(!QFileInfo::exists(partial()));
        QVERIFY2(peakMemory() - before < 20 * 1000 * 1000,
                 qPrintable(QString::number(peakMemory() - before)));
    }

    // Without a stated length the body is taken when it reaches about the engine's size.
    void unstatedLengthIsMeasuredAgainstTheEngine_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("installed");
        const QString body = base + "/bytes/m?size=2000000&magic=1";
        QTest::newRow("no length, all of it") << body + "&length=none" << true;
        QTest::newRow("negative length, all of it") << body + "&length=-1" << true;
        QTest::newRow("garbled length, all of it") << body + "&length=12x" << true;
        QTest::newRow("no length, reset at two thirds")
            << body + "&length=none&reset=1330000" << false;
    }
    void unstatedLengthIsMeasuredAgainstTheEngine()
    {
        QFETCH(QString, url);
        QFETCH(bool, installed);
        const QString text = download(url, 2000000);
        QCOMPARE(text, installed ? QString() : QStringLiteral("Exception: Download incomplete"));
        QCOMPARE(QFileInfo::exists(model()), installed);
        QVERIFY(!QFileInfo::exists(partial()));
        if (installed)
            QCOMPARE(QFileInfo(model()).size(), 2000000);
    }

    // The user stops a download that the server has stalled (or quits during it): it ends
    // at once, closes its connection and leaves no file behind.
    void cancelEndsAStalledDownload_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("bodyStarted");
        QTest::newRow("stalled in the body")
            << base + "/bytes/m?size=2000000&magic=1&stall=1200000" << true;
        QTest::newRow("stalled after a redirect, before the body")
            << base + "/redirect/1/bytes/m?size=2000000&magic=1&stall=0" << false;
    }
    void cancelEndsAStalledDownload()
    {
        QFETCH(QString, url);
        QFETCH(bool, bodyStarted);
        auto cancel = std::make_shared<DownloadCancel>();
        qint64 lastPartialSize = 0;
        auto onProgress = [&](double) { lastPartialSize = QFileInfo(partial()).size(); };
        auto task = attempt(downloadFile(QUrl(url), model(), englishSize, onProgress, cancel));
        // Cancel once the server has stopped sending: all it sent has reached the file.
        if (bodyStarted)
            QTRY_COMPARE_WITH_TIMEOUT(lastPartialSize, qint64(1200000), 60000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(partial()), 60000);
        cancel->cancel();
        // Over before the call returns, with no event loop to finish it (as at quit).
        QVERIFY(task.isReady());
        QVERIFY(!QFileInfo::exists(partial()));
        const QString text = QCoro::waitFor(std::move(task));
        QCOMPARE(text, QStringLiteral("Download cancelled"));
        QVERIFY(!QFileInfo::exists(partial()));
        QVERIFY(!QFileInfo::exists(model()));
        QTRY_COMPARE(openSockets(), baselineSockets);
    }

    void engineGoesIntoTheModelFolder()
    {
        if (!SORVANI_TEST_HOOKS)
            QSKIP("needs a build with SORVANI_TEST_HOOKS");
        QTemporaryDir home;
        QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
        QCoreApplication::setApplicationName(QStringLiteral("Sorvani"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        qputenv("SORVANI_TEST_ENGLISH_MODEL_URL",
                (base + "/bytes/ggml-small.bin?size=2000000&magic=1").toUtf8());
        qputenv("SORVANI_TEST_BANGLA_MODEL_URL", (base + "/status/404").toUtf8());

        QList<double> fractions;
        auto record = [&fractions](double fraction) { fractions.append(fraction); };
        const QString english =
            QCoro::waitFor(attempt(downloadEngine(SpeechEngine::english(), record)));
        const QString bangla =
            QCoro::waitFor(attempt(downloadEngine(SpeechEngine::bangla(), record)));
        qunsetenv("SORVANI_TEST_ENGLISH_MODEL_URL");
        qunsetenv("SORVANI_TEST_BANGLA_MODEL_URL");

        QCOMPARE(english, QString());
        QCOMPARE(bangla, QStringLiteral("Exception: Download failed (404)"));
        const QString folder = home.filePath(QStringLiteral("Velmora/Sorvani/whisper"));
        QCOMPARE(QFileInfo(folder + "/ggml-small.bin").size(), 2000000);
        QVERIFY(isInstalled(SpeechEngine::english()));
        QVERIFY(!isInstalled(SpeechEngine::bangla()));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"ggml-small.bin"});
        QCOMPARE(fractions.last(), 1.0);
    }
};

QTEST_GUILESS_MAIN(TestEngineDownload)
#include "tst_enginedownload.moc"
