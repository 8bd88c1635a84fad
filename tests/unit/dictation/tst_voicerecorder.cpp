/*
 * Checks VoiceRecorder against FakeRecorderService and recordingFolder on disk. It covers where a
 * recording goes, what start and stop return, how refused permission and failures to start are
 * reported, and which existing entries at the private folder's place are used or refused. init
 * gives each test a fresh DictationTestBed, under whose path runtime/sorvani sits, and a fresh
 * fake whose fields set its answers and count its calls.
 */
#include "dictationtestbed.h"

#include "recordingfolder.h"
#include "voicerecorder.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <sys/stat.h>

using namespace sorvani::dictation;

class TestVoiceRecorder : public QObject {
    Q_OBJECT

    std::unique_ptr<DictationTestBed> bed;
    std::unique_ptr<FakeRecorderService> fake;
    FakeRecorderService& service() { return *fake; }

    // The private recording folder as the bed lays it out.
    QString privateFolder() const { return bed->path("runtime/sorvani"); }
    // lstat reports a link's own mode rather than its target's; only the nine permission bits are
    // kept.
    static int mode(const QString& path)
    {
        struct stat info {};
        ::lstat(QFile::encodeName(path).constData(), &info);
        return int(info.st_mode & 0777);
    }

private slots:
    void init()
    {
        bed.reset(); // its folders and settings go before the next test's are made
        bed = std::make_unique<DictationTestBed>();
        fake = std::make_unique<FakeRecorderService>();
    }

    void recordsIntoThePrivateFolder()
    {
        VoiceRecorder recorder(service());
        QSignalSpy changed(&recorder, &VoiceRecorder::recordingChanged);
        QCOMPARE(recorder.startRecording(), std::nullopt);
        const QString path = privateFolder() + "/sv_voice.wav";
        QCOMPARE(service().path, path);
        QCOMPARE(recorder.lastPath(), std::optional(path));
        QVERIFY(recorder.isRecording());
        QCOMPARE(changed.size(), 1);
        // Starting makes the private folder readable only by its owner.
        QCOMPARE(mode(privateFolder()), 0700);

        // Only the transcriber clears the flag; the stop gives the completed file.
        QCOMPARE(recorder.stopRecording(), std::optional(path));
        QVERIFY(recorder.isRecording());
        QVERIFY(QFileInfo(path).size() > WavFormat::HeaderSize);
    }

    // Each refused press returns the same message and asks for permission again; the service is
    // never started and no path is saved.
    void refusedPermissionIsAMessageAndAskedAgain()
    {
        service().permission = false;
        VoiceRecorder recorder(service());
        for (int press = 1; press <= 2; ++press) {
            QCOMPARE(recorder.startRecording(),
                     std::optional<QString>("Please allow microphone access for Sorvani."));
            QCOMPARE(service().permissionAsks, press);
        }
        QCOMPARE(service().starts, 0);
        QCOMPARE(recorder.lastPath(), std::nullopt);
        QVERIFY(!recorder.isRecording());
    }

    void failuresToStart_data()
    {
        QTest::addColumn<QString>("serviceError");
        QTest::addColumn<bool>("folderUsable");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("lastPathSet");
        QTest::newRow("no input device")
            << "No microphone was found. Connect one and try again." << true
            << "No microphone was found. Connect one and try again." << true;
        // With a link in the private folder's place, the folder is refused before any path is
        // chosen, so lastPath stays empty.
        QTest::newRow("no private folder")
            << "" << false << "Unable to get temporary directory" << false;
    }
    void failuresToStart()
    {
        QFETCH(QString, serviceError);
        QFETCH(bool, folderUsable);
        QFETCH(QString, error);
        QFETCH(bool, lastPathSet);
        service().startError = serviceError;
        if (!folderUsable)
            QVERIFY(QFile::link(bed->path("elsewhere"), privateFolder()));
        VoiceRecorder recorder(service());

        QString thrown;
        try {
            recorder.startRecording();
        } catch (const std::runtime_error& e) {
            thrown = QString::fromUtf8(e.what());
        }
        QCOMPARE(thrown, error);
        QCOMPARE(recorder.lastPath().has_value(), lastPathSet);
        QVERIFY(!recorder.isRecording());
    }

    // An existing folder is taken and tightened from 0755 to 0700, while a link or a plain file in
    // its place makes recordingFolder throw.
    void theFolderMustBeOursAndPrivate_data()
    {
        QTest::addColumn<QString>("existing"); // what already sits at runtime/sorvani
        QTest::addColumn<bool>("usable");
        QTest::newRow("nothing yet") << "" << true;
        QTest::newRow("our folder, open to others") << "folder 0755" << true;
        QTest::newRow("a link to another folder") << "link" << false;
        QTest::newRow("a file") << "file" << false;
    }
    void theFolderMustBeOursAndPrivate()
    {
        QFETCH(QString, existing);
        QFETCH(bool, usable);
        const QString folder = privateFolder();
        QDir().mkpath(bed->path("elsewhere"));
        if (existing == "folder 0755") {
            QDir().mkpath(folder);
            ::chmod(QFile::encodeName(folder).constData(), 0755);
        } else if (existing == "link") {
            QVERIFY(QFile::link(bed->path("elsewhere"), folder));
        } else if (existing == "file") {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        if (!usable) {
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, recordingFolder());
            return;
        }
        QCOMPARE(recordingFolder(), folder);
        QVERIFY(QFileInfo(folder).isDir() && !QFileInfo(folder).isSymLink());
        QCOMPARE(mode(folder), 0700);
    }

    // Stopping a recorder that never started gives no path.
    void aStopWithoutRecordingGivesNoPath()
    {
        VoiceRecorder recorder(service());
        QCOMPARE(recorder.stopRecording(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestVoiceRecorder)
#include "tst_voicerecorder.moc"
