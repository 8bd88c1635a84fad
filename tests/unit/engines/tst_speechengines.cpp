/*
 * Unit tests for the speech-engine layer: the fixed two-engine catalogue, engine choice from the
 * stored spoken and output languages, the on-disk model folder and installed check, and the pure
 * download rules for progress, length, completion, redirects and file headers. An in-memory
 * preferences backend feeds PreferencesStore, so selection is tested without touching real
 * settings. initTestCase points XDG_DATA_HOME at a temporary directory and init wipes the
 * application's folder before every test, so each test starts with no model folder. Engines are
 * compared by address throughout, because the catalogue hands out one instance per engine.
 */
#include "downloadrules.h"
#include "engineselection.h"
#include "modelstorage.h"
#include "preferencesstore.h"
#include "speechengine.h"
#include "speechengineerror.h"

#include "buildconfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>

using namespace sorvani::engines;
using namespace sorvani::settings;

namespace {

// Holds preferences in a plain map: readAll returns the whole map and writeAll replaces it, so the
// store sees exactly what a test put in.
class MemoryBackend final : public PreferencesBackend {
public:
    // Public so a test can seed keys before handing the backend over to the store; a key left out
    // stands for a setting never stored.
    QVariantMap stored;
    QVariantMap readAll() const override { return stored; }
    void writeAll(const QVariantMap& entries) override { stored = entries; }
};

using Setting = std::optional<QString>;
// 1048576 bytes; being a 64-bit constant, products like 466 * MiB are worked out in 64 bits.
constexpr qint64 MiB = 1024 * 1024;

} // namespace

// QTest data columns need their types registered with the meta-type system, hence this and the
// BodyEnd declaration.
Q_DECLARE_METATYPE(Setting)

Q_DECLARE_METATYPE(sorvani::engines::DownloadRules::BodyEnd)

class TestSpeechEngines : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    // The folder the model code is expected to use: organisation and application names set in
    // initTestCase, below the redirected data home.
    QString whisperDir() const { return home.filePath(QStringLiteral("Velmora/Sorvani/whisper")); }

private slots:
    void initTestCase()
    {
        // Without a temporary directory every later path would be wrong, so the run stops here.
        QVERIFY(home.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
        QCoreApplication::setApplicationName(QStringLiteral("Sorvani"));
        // Redirects the per-user data location into the temporary directory, so no test reads or
        // writes a real model folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    }
    // Removing the organisation folder before each test drops any model folder or file a previous
    // test made.
    void init() { QDir(home.filePath(QStringLiteral("Velmora"))).removeRecursively(); }

    void catalogueHasTwoFixedEngines()
    {
        const SpeechEngine& english = SpeechEngine::english();
        const SpeechEngine& bangla = SpeechEngine::bangla();
        // Same address on a second call shows the catalogue returns one shared object, which the
        // comparisons by address below rely on.
        QCOMPARE(&SpeechEngine::english(), &english); // one instance each, for the whole run
        QVERIFY(&english != &bangla);
        QCOMPARE(english.fileName(), QStringLiteral("ggml-small.bin"));
        QCOMPARE(english.displayName(), QStringLiteral("English speech engine"));
        QCOMPARE(english.sizeMb(), 466);
        QCOMPARE(bangla.fileName(), QStringLiteral("bn-whisper-medium-q4_0.bin"));
        QCOMPARE(bangla.displayName(), QStringLiteral("Bangla speech engine"));
        QCOMPARE(bangla.sizeMb(), 424);
    }

    void downloadAddressesComeFromTheBuild()
    {
        // Both overrides are cleared first so the build-time addresses are what the first checks
        // see.
        qunsetenv("SORVANI_TEST_ENGLISH_MODEL_URL");
        qunsetenv("SORVANI_TEST_BANGLA_MODEL_URL");
        QCOMPARE(SpeechEngine::english().downloadUrl(),
                 QUrl(QString::fromUtf8(BuildConfig::englishModelUrl)));
        QCOMPARE(SpeechEngine::bangla().downloadUrl(),
                 QUrl(QString::fromUtf8(BuildConfig::banglaModelUrl)));
        // The Bangla download keeps a different file name from the one it is saved under locally.
        QVERIFY(SpeechEngine::english().downloadUrl().path().endsWith("/ggml-small.bin"));
        QVERIFY(SpeechEngine::bangla().downloadUrl().path().endsWith("/ggml-model-q4_0.bin"));

        qputenv("SORVANI_TEST_BANGLA_MODEL_URL", "http://127.0.0.1:9/bn.bin");
        const QUrl bangla = SpeechEngine::bangla().downloadUrl();
        const QUrl english = SpeechEngine::english().downloadUrl();
        // Cleared before comparing, so a failed check cannot leave the override set for later
        // tests.
        qunsetenv("SORVANI_TEST_BANGLA_MODEL_URL");
        // The override exists only in builds made with SORVANI_TEST_HOOKS.
        QCOMPARE(bangla, SORVANI_TEST_HOOKS ? QUrl("http://127.0.0.1:9/bn.bin")
                                            : QUrl(QString::fromUtf8(BuildConfig::banglaModelUrl)));
        // Overriding the Bangla address leaves the English one untouched.
        QCOMPARE(english, QUrl(QString::fromUtf8(BuildConfig::englishModelUrl)));
    }

    // The rows show the rule: English when speech is exactly en-US or output is exactly en, Bangla
    // otherwise; matching is exact, so en-GB and EN both fall to Bangla.
    void selectionFollowsBothLanguages_data()
    {
        QTest::addColumn<Setting>("spoken");
        QTest::addColumn<Setting>("output");
        QTest::addColumn<bool>("english");
        const Setting none;
        // With nothing stored the defaults bn-BD and en apply, and output en picks English.
        QTest::newRow("nothing stored") << none << none << true;
        QTest::newRow("Bangla speech, English text (translated)")
            << Setting("bn-BD") << Setting("en") << true;
        QTest::newRow("Bangla speech, no output stored") << Setting("bn-BD") << none << true;
        QTest::newRow("Bangla speech, Bangla script") << Setting("bn-BD") << Setting("bn") << false;
        QTest::newRow("Bangla speech, Banglish")
            << Setting("bn-BD") << Setting("banglish") << false;
        // Speech falls back to bn-BD, and with Bangla output that gives the Bangla engine.
        QTest::newRow("no speech stored, Bangla script") << none << Setting("bn") << false;
        QTest::newRow("English speech, Bangla script") << Setting("en-US") << Setting("bn") << true;
        QTest::newRow("English speech, Banglish")
            << Setting("en-US") << Setting("banglish") << true;
        QTest::newRow("English speech, nothing else") << Setting("en-US") << none << true;
        QTest::newRow("unknown speech counts as Bangla")
            << Setting("en-GB") << Setting("bn") << false;
        QTest::newRow("unknown output counts as Bangla")
            << Setting("bn-BD") << Setting("EN") << false;
    }
    void selectionFollowsBothLanguages()
    {
        QFETCH(Setting, spoken);
        QFETCH(Setting, output);
        QFETCH(bool, english);
        const SpeechEngine& expected = english ? SpeechEngine::english() : SpeechEngine::bangla();
        // The defaults here must match what the store uses for absent keys, since the same row is
        // checked a second time through the store below.
        QCOMPARE(&speechEngineFor(spoken.value_or("bn-BD"), output.value_or("en")), &expected);

        auto backend = std::make_unique<MemoryBackend>();
        // Only present values are written, so a none row tests the store's own default.
        if (spoken)
            backend->stored["sv_speak_lang"] = *spoken;
        if (output)
            backend->stored["sv_language"] = *output;
        const PreferencesStore store(std::move(backend));
        QCOMPARE(&selectedSpeechEngine(store), &expected);
    }

    // One store is changed between calls; each result tracks the latest value, so nothing is
    // cached.
    void selectionIsReadAtEveryCall()
    {
        PreferencesStore store(std::make_unique<MemoryBackend>());
        QCOMPARE(&selectedSpeechEngine(store), &SpeechEngine::english());
        store.setString("sv_language", "banglish");
        QCOMPARE(&selectedSpeechEngine(store), &SpeechEngine::bangla());
        store.setString("sv_speak_lang", "en-US");
        QCOMPARE(&selectedSpeechEngine(store), &SpeechEngine::english());
        store.remove("sv_speak_lang");
        // Removing the speech key brings back the bn-BD default, and with output banglish that is
        // Bangla.
        QCOMPARE(&selectedSpeechEngine(store), &SpeechEngine::bangla());
    }

    void freshSystemHasNoEngineButGetsTheFolder()
    {
        // Must come first: the installed check below makes the folder as a side effect.
        QVERIFY(!QFileInfo::exists(whisperDir()));
        QVERIFY(!isInstalled(SpeechEngine::english()));
        // Even a negative installed check leaves an empty model folder behind.
        QVERIFY(QFileInfo(whisperDir()).isDir());
        QVERIFY(QDir(whisperDir()).isEmpty());
        QCOMPARE(modelDirectory(), whisperDir());
        QCOMPARE(modelFile(SpeechEngine::bangla()),
                 whisperDir() + QStringLiteral("/bn-whisper-medium-q4_0.bin"));
    }

    // Existence of a regular file is enough, whatever its size; a directory or a leftover .part
    // file does not count.
    void anyFileCountsAsInstalled()
    {
        QFile empty(modelFile(SpeechEngine::english()));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        QVERIFY(isInstalled(SpeechEngine::english()));
        QVERIFY(!isInstalled(SpeechEngine::bangla()));
        // A folder with the model's name is no model.
        QVERIFY(QDir().mkpath(modelFile(SpeechEngine::bangla())));
        QVERIFY(!isInstalled(SpeechEngine::bangla()));
        // A leftover partial download is not the model either.
        QDir().rmdir(modelFile(SpeechEngine::bangla()));
        QFile partial(modelFile(SpeechEngine::bangla()) + ".part");
        QVERIFY(partial.open(QIODevice::WriteOnly));
        // The 2 MiB body shows a sizable partial file still does not count.
        partial.write(QByteArray(2 * MiB, 'x'));
        partial.close();
        QVERIFY(!isInstalled(SpeechEngine::bangla()));
    }

    void installedCheckFollowsTheLanguageSettings()
    {
        // Only the English model is created, so switching the output to bn must flip the result.
        QFile english(modelFile(SpeechEngine::english()));
        QVERIFY(english.open(QIODevice::WriteOnly));
        english.close();
        PreferencesStore store(std::make_unique<MemoryBackend>());
        store.setString("sv_speak_lang", "bn-BD");
        store.setString("sv_language", "en");
        QVERIFY(isSelectedEngineInstalled(store));
        QCOMPARE(selectedModelFile(store), modelFile(SpeechEngine::english()));
        store.setString("sv_language", "bn");
        QVERIFY(!isSelectedEngineInstalled(store));
        QCOMPARE(selectedModelFile(store), modelFile(SpeechEngine::bangla()));
    }

    // A data home that is a regular file makes folder creation fail, and the installed check
    // throws rather than reporting the engine as missing.
    void unusableFolderIsAnErrorNotAMissingEngine()
    {
        // The data folder lies below a plain file, so the model folder cannot be made (not
        // even by root, unlike a read-only folder).
        QFile blocker(home.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("XDG_DATA_HOME", QFile::encodeName(blocker.fileName()));
        QString text;
        // If nothing is thrown, text stays empty and the check below fails.
        try {
            isInstalled(SpeechEngine::english());
        } catch (const SpeechEngineError& error) {
            text = QString::fromStdString(error.what());
        }
        // Restored before the assertion, so a failure does not leave later tests with the broken
        // data home.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        const QString prefix = QStringLiteral("Cannot create the folder %1: ")
                                   .arg(blocker.fileName() + "/Velmora/Sorvani/whisper");
        // The message must name the full folder and carry a reason after the colon, hence the
        // length check.
        QVERIFY2(text.startsWith(prefix) && text.size() > prefix.size(), qPrintable(text));
    }

    // Fraction of received over expected, clamped to 1; an expected length of 0 always reads as
    // full instead of dividing by zero.
    void progressFraction_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<double>("fraction");
        const qint64 english = 466 * MiB;
        QTest::newRow("first chunk of a stated length")
            << qint64(65536) << qint64(2000000) << 0.032768;
        QTest::newRow("all of a stated length") << qint64(2000000) << qint64(2000000) << 1.0;
        QTest::newRow("half of the English size") << english / 2 << english << 0.5;
        QTest::newRow("more than the English size stays full") << english + 1 << english << 1.0;
        QTest::newRow("stated length 0, first chunk") << qint64(16384) << qint64(0) << 1.0;
        QTest::newRow("nothing of nothing is not a number") << qint64(0) << qint64(0) << 1.0;
    }
    void progressFraction()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, expected);
        QFETCH(double, fraction);
        // QCOMPARE on doubles uses a fuzzy comparison, so the decimal row values need not be exact
        // binary fractions.
        QCOMPARE(DownloadRules::progressFraction(received, expected), fraction);
    }

    // A stated length wins even when it is 0; the engine's size is used only when the server
    // stated none.
    void expectedLengthPrefersTheServer()
    {
        QCOMPARE(DownloadRules::expectedLength(std::nullopt, 466 * MiB), 466 * MiB);
        QCOMPARE(DownloadRules::expectedLength(qint64(2000000), 466 * MiB), qint64(2000000));
        QCOMPARE(DownloadRules::expectedLength(qint64(0), 424 * MiB), qint64(0));
    }

    // Uses the English size, 466 MiB = 488636416 bytes, as the engine size for every row.
    void completion_data()
    {
        using End = DownloadRules::BodyEnd;
        QTest::addColumn<qint64>("received");
        QTest::addColumn<End>("end");
        QTest::addColumn<qint64>("contentLength"); // -1: none stated
        QTest::addColumn<bool>("complete");
        const qint64 english = 466 * MiB;
        // Ended by the connection, a reset looks like the end: the engine's size decides.
        QTest::newRow("connection end, 2,000,000 bytes of the English engine")
            << qint64(2000000) << End::Close << qint64(-1) << false;
        // For bodies with no stated length, completion needs at least nine tenths of the engine
        // size: 488636416 - 48863641 = 439772775 bytes passes, 439772774 fails.
        QTest::newRow("connection end, the English size")
            << english << End::Close << qint64(-1) << true;
        QTest::newRow("connection end, nine tenths of the English size")
            << english - english / 10 << End::Close << qint64(-1) << true;
        QTest::newRow("connection end, just under nine tenths")
            << english - english / 10 - 1 << End::Close << qint64(-1) << false;
        // Qt can end a chunked body that lost its connection as if its last mark had come:
        // measured like a body ended by the connection.
        QTest::newRow("chunked, 2,000,000 bytes of the English engine")
            << qint64(2000000) << End::Chunked << qint64(-1) << false;
        QTest::newRow("chunked, nine tenths of the English size")
            << english - english / 10 << End::Chunked << qint64(-1) << true;
        QTest::newRow("chunked, just under nine tenths")
            << english - english / 10 - 1 << End::Chunked << qint64(-1) << false;
        QTest::newRow("chunked, one byte short of 1 MiB")
            << MiB - 1 << End::Chunked << qint64(-1) << false;
        // Receiving all of a stated length is not enough by itself: 500 of 500 bytes is still
        // incomplete, while 2000000 of 2000000 is complete.
        QTest::newRow("500-byte error page")
            << qint64(500) << End::StatedLength << qint64(500) << false;
        QTest::newRow("all of the stated length")
            << qint64(2000000) << End::StatedLength << qint64(2000000) << true;
        QTest::newRow("cut short of the stated length")
            << qint64(1500000) << End::StatedLength << qint64(2000000) << false;
        // A stated length of 0 does not make a 2000000-byte body incomplete.
        QTest::newRow("stated 0, body sent anyway")
            << qint64(2000000) << End::StatedLength << qint64(0) << true;
    }
    void completion()
    {
        QFETCH(qint64, received);
        QFETCH(DownloadRules::BodyEnd, end);
        QFETCH(qint64, contentLength);
        QFETCH(bool, complete);
        const std::optional<qint64> stated =
            contentLength < 0 ? std::nullopt : std::optional<qint64>(contentLength);
        QCOMPARE(DownloadRules::isComplete(received, end, stated, 466 * MiB), complete);
    }

    // Only plain decimal digits, with surrounding spaces allowed, are accepted; signs, letters,
    // lists and values beyond 64 bits give no length.
    void statedLength_data()
    {
        QTest::addColumn<QByteArray>("header");
        // Kept as -1 because a data column cannot hold an empty optional directly.
        QTest::addColumn<qint64>("length"); // -1: none
        QTest::newRow("plain") << QByteArray("487601967") << qint64(487601967);
        QTest::newRow("zero") << QByteArray("0") << qint64(0);
        QTest::newRow("spaces around") << QByteArray(" 12 ") << qint64(12);
        QTest::newRow("missing") << QByteArray() << qint64(-1);
        QTest::newRow("negative") << QByteArray("-5") << qint64(-1);
        QTest::newRow("plus sign") << QByteArray("+5") << qint64(-1);
        QTest::newRow("letters") << QByteArray("abc") << qint64(-1);
        QTest::newRow("trailing letters") << QByteArray("12x") << qint64(-1);
        QTest::newRow("two values") << QByteArray("12, 12") << qint64(-1);
        // Twenty digits go past the largest qint64, so overflow is rejected rather than wrapped.
        QTest::newRow("beyond 64 bits") << QByteArray("99999999999999999999") << qint64(-1);
    }
    void statedLength()
    {
        QFETCH(QByteArray, header);
        QFETCH(qint64, length);
        QCOMPARE(DownloadRules::statedLength(header),
                 length < 0 ? std::nullopt : std::optional<qint64>(length));
    }

    // True only when the redirect leaves https for another scheme; anything from http, and https
    // to https, is false.
    void lessSafeRedirect_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("lessSafe");
        QTest::newRow("https to http") << "https://a.example/m"
                                       << "http://b.example/m" << true;
        QTest::newRow("https to ftp") << "https://a.example/m"
                                      << "ftp://b.example/m" << true;
        QTest::newRow("https to https") << "https://a.example/m"
                                        << "https://b.example/m" << false;
        QTest::newRow("http to https") << "http://a.example/m"
                                       << "https://b.example/m" << false;
        QTest::newRow("http to http") << "http://a.example/m"
                                      << "http://b.example/m" << false;
    }
    void lessSafeRedirect()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, lessSafe);
        QCOMPARE(DownloadRules::isLessSafeRedirect(QUrl(from), QUrl(to)), lessSafe);
    }

    // The check looks at the first four bytes in the order given; trailing bytes are ignored,
    // while reversed order, another format's header and heads shorter than four bytes are
    // rejected.
    void modelMagic_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("model");
        QTest::newRow("GGML magic") << QByteArray("lmgg\x01\x00", 6) << true;
        QTest::newRow("magic as the uint32") << QByteArray("\x6c\x6d\x67\x67", 4) << true;
        QTest::newRow("big-endian order") << QByteArray("ggml") << false;
        QTest::newRow("an HTML page") << QByteArray("<!DOCTYPE html>") << false;
        QTest::newRow("GGUF file") << QByteArray("GGUF") << false;
        QTest::newRow("too short") << QByteArray("lmg") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void modelMagic()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, model);
        QCOMPARE(DownloadRules::startsLikeModel(head), model);
    }
};

// Runs with a QCoreApplication, which is all these tests need, since they use no widgets.
QTEST_GUILESS_MAIN(TestSpeechEngines)
#include "tst_speechengines.moc"
