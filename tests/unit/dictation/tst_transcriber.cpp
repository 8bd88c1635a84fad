/*
 * Drives VoiceRecorder over a FakeRecorderService, and Transcriber over the whisper-cli test
 * double that DictationTestBed puts in its program folder. It checks the command line built from
 * the language settings, and how transcripts and engine errors become text, messages or thrown
 * errors. It also checks which program runs and in which folder, and that the recording is gone
 * afterwards. init gives each test a fresh bed, service, recorder and transcriber with both speech
 * models installed. recordAndTranscribe plays the controller's two presses, bed->control sets what
 * the double does on its next run, and bed->runs returns what each run saw.
 */
#include "dictationtestbed.h"

#include "recordingfolder.h"
#include "transcriber.h"
#include "transcriberrun.h"
#include "voicerecorder.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QFileInfo>
#include <QTest>

using namespace sorvani::dictation;

using Control = QMap<QString, QByteArray>;
Q_DECLARE_METATYPE(Control)

class TestTranscriber : public QObject {
    Q_OBJECT

    std::unique_ptr<DictationTestBed> bed;
    // The recorder holds this service by reference and is declared after it, so it is destroyed
    // first when the fixture ends.
    std::unique_ptr<FakeRecorderService> service;
    std::unique_ptr<VoiceRecorder> recorder;
    std::unique_ptr<Transcriber> transcriber;
    // PATH as it was when the tests started; two tests rewrite PATH, and cleanup puts this value
    // back after every test.
    QByteArray savedPath;

    // Name of the recording inside the private recording folder; the double is told to write its
    // text next to it.
    QString recording() const { return QDir(recordingFolder()).filePath("sv_voice.wav"); }
    // Where whisper-cli leaves its text: the "-of" prefix recording()+".out" plus the ".txt" that
    // "-otxt" adds.
    QString textFile() const { return recording() + ".out.txt"; }

    // Both presses of one dictation, the way the controller makes them: start, then finish and
    // hand the file to the transcriber.
    TranscriptionResult recordAndTranscribe()
    {
        // startRecording returns a message only when it could not start. A test whose recording
        // never began cannot check anything, so it throws instead.
        if (recorder->startRecording())
            throw std::runtime_error("the recording did not start");
        // What the controller does at the second press.
        const std::optional<QString> finished = recorder->finishRecording();
        // An empty optional means the service left no file, as when fileAtStop is false; the
        // transcriber is then never called, and no engine run is recorded.
        if (!finished)
            return TranscriptionResult{QString(), noSoundMessage};
        return await(transcriber->transcribe(*finished));
    }

    // The three folders searched before PATH. Tests that remove the shipped copy skip when any of
    // them holds a whisper-cli, since that copy would be found first.
    static bool systemCopyExists()
    {
        for (const char* path : {"/usr/bin/whisper-cli", "/usr/local/bin/whisper-cli",
                                 "/opt/homebrew/bin/whisper-cli"})
            if (QFileInfo::exists(QString::fromLatin1(path)))
                return true;
        return false;
    }

private slots:
    // Organization and application names are set once for every test, before any settings or
    // folders that depend on them are made.
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Velmora");
        QCoreApplication::setApplicationName("Sorvani");
        savedPath = qgetenv("PATH");
    }

    void init()
    {
        bed.reset(); // its folders and settings go before the next test's are made
        bed = std::make_unique<DictationTestBed>();
        service = std::make_unique<FakeRecorderService>();
        recorder = std::make_unique<VoiceRecorder>(*service);
        // The transcriber reads languages and "my words" from the bed's preferences, and looks for
        // whisper-cli under the bed's program folder.
        transcriber = std::make_unique<Transcriber>(*bed->preferences, bed->programFolder());
        // Both models are installed so that every language row finds its engine;
        // failedRunsEndInAMessage removes the English one on purpose.
        bed->installModel(SpeechEngine::english());
        bed->installModel(SpeechEngine::bangla());
    }

    // PATH is restored even after a test that failed or skipped after changing it.
    void cleanup() { qputenv("PATH", savedPath); }

    // englishEngine picks which model file "-m" names, language is the expected "-l" flags, prompt
    // the expected "--prompt" pair, and message the note expected beside the text (empty means
    // none).
    void argumentsFollowTheLanguageSettings_data()
    {
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("englishEngine");
        QTest::addColumn<QStringList>("language");
        QTest::addColumn<QStringList>("prompt");
        QTest::addColumn<QString>("message");

        const QString note =
            QStringLiteral(u"English → Bangla translation is not in the free desktop beta yet.");
        const QStringList bn{"-l", "bn"};
        const QStringList en{"-l", "en"};
        const QStringList translate{"-l", "bn", "-tr"};
        // With no stored languages the run is the same as Bangla speech with English text: the
        // English engine with "-l bn -tr".
        QTest::newRow("nothing stored: Bangla speech typed in English")
            << ""
            << ""
            << "" << true << translate << QStringList() << "";
        QTest::newRow("Bangla speech, English text")
            << "bn-BD"
            << "en"
            << "" << true << translate << QStringList() << "";
        QTest::newRow("Bangla speech, Bangla text") << "bn-BD"
                                                    << "bn"
                                                    << "" << false << bn << QStringList() << "";
        QTest::newRow("Bangla speech, Banglish text") << "bn-BD"
                                                      << "banglish"
                                                      << "" << false << bn << QStringList() << "";
        QTest::newRow("English speech, English text") << "en-US"
                                                      << "en"
                                                      << "" << true << en << QStringList() << "";
        // English speech with Bangla or Banglish output still runs English transcription, and the
        // result carries the note that translation is not available.
        QTest::newRow("English speech, Bangla text") << "en-US"
                                                     << "bn"
                                                     << "" << true << en << QStringList() << note;
        QTest::newRow("English speech, Banglish text") << "en-US"
                                                       << "banglish"
                                                       << "" << true << en << QStringList() << note;
        // A bare "bn" also counts as Bangla speech, not only "bn-BD".
        QTest::newRow("stored bn counts as Bangla speech")
            << "bn"
            << "en"
            << "" << true << translate << QStringList() << "";
        // Words on separate lines become one prompt joined by ", ", and the blank line between
        // them is dropped.
        QTest::newRow("my words, Bangla and English, blank line between")
            << "bn-BD"
            << "bn" << QStringLiteral(u"নাহার\n\nMirpur") << false << bn
            << QStringList{"--prompt", QStringLiteral(u"নাহার, Mirpur")} << "";
        // Words made only of white space give no "--prompt" at all.
        QTest::newRow("my words, only blank lines") << "en-US"
                                                    << "en"
                                                    << "\n   \n"
                                                    << true << en << QStringList() << "";
    }
    void argumentsFollowTheLanguageSettings()
    {
        QFETCH(QString, spoken);
        QFETCH(QString, output);
        QFETCH(QString, words);
        QFETCH(bool, englishEngine);
        QFETCH(QStringList, language);
        QFETCH(QStringList, prompt);
        QFETCH(QString, message);
        bed->setLanguages(spoken, output);
        // Rows without words leave the key unset, so those runs see no stored words at all rather
        // than an empty string.
        if (!words.isEmpty())
            bed->preferences->setString("sv_my_words", words);
        bed->control({{"transcript", "hello there"}});

        const TranscriptionResult result = recordAndTranscribe();

        const auto runs = bed->runs();
        QCOMPARE(runs.size(), 1);
        const QString model =
            modelFile(englishEngine ? SpeechEngine::english() : SpeechEngine::bangla());
        // Argument order: model, input, language flags, output options, then the prompt last. For
        // the "Bangla speech, Bangla text" row that is -m <Bangla model> -f <wav> -l bn -nt -np
        // -otxt -of <wav>.out.
        const QStringList expected =
            QStringList{"-m", model, "-f", recording()} + language +
            QStringList{"-nt", "-np", "-otxt", "-of", recording() + ".out"} + prompt;
        QCOMPARE(DictationTestBed::arguments(runs[0]), expected);
        // The double's own check of the WAV found nothing wrong.
        QCOMPARE(runs[0]["wav"].toObject()["error"].toString(), QString());
        QCOMPARE(result.text, QStringLiteral("hello there"));
        QCOMPARE(result.message, message.isEmpty() ? std::nullopt : std::optional(message));
        // After a successful run both the recording and the engine's text file are deleted.
        QVERIFY(!QFile::exists(recording()));
        QVERIFY(!QFile::exists(textFile()));
    }

    // Runs of white space, including newlines and tabs, collapse to one space and the ends are
    // trimmed; " Hello\n  my   friend \n" gives "Hello my friend". Text that is only white space
    // gives an empty text with no message.
    void theTranscriptIsShaped_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QByteArray>("transcript");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English over several lines")
            << "en" << QByteArray(" Hello\n  my   friend \n") << "Hello my friend";
        QTest::newRow("Bangla over several lines")
            << "bn" << QStringLiteral(u"আমি\n  বাংলায়   বলছি\n").toUtf8()
            << QStringLiteral(u"আমি বাংলায় বলছি");
        QTest::newRow("mixed") << "bn" << QStringLiteral(u"আমি Mirpur\tযাব\n").toUtf8()
                               << QStringLiteral(u"আমি Mirpur যাব");
        QTest::newRow("only white space") << "en" << QByteArray("\n \n") << "";
    }
    void theTranscriptIsShaped()
    {
        QFETCH(QString, output);
        QFETCH(QByteArray, transcript);
        QFETCH(QString, expected);
        bed->setLanguages("bn-BD", output);
        bed->control({{"transcript", transcript}});
        const TranscriptionResult result = recordAndTranscribe();
        QCOMPARE(result.text, expected);
        QCOMPARE(result.message, std::nullopt);
    }

    // ggml loads CPU back ends from the working folder as well: whisper-cli must not run in
    // whatever folder Sorvani was started from.
    void whisperRunsInTheRecordingFolder()
    {
        const QString started = bed->path("started-here");
        QDir().mkpath(started);
        // The process's working folder is changed to a fresh folder and put back right after the
        // run.
        const QString before = QDir::currentPath();
        QDir::setCurrent(started);
        bed->control({{"transcript", "one"}});
        const TranscriptionResult result = recordAndTranscribe();
        // Restored before any comparison, so a failing check does not leave later tests running in
        // this folder.
        QDir::setCurrent(before);

        QCOMPARE(result.text, QStringLiteral("one"));
        // The double records the folder it ran in, and this must be the recording folder's
        // canonical path, not the folder the process was in.
        QCOMPARE(bed->runs().last()["cwd"].toString(), QDir(recordingFolder()).canonicalPath());
    }

    void theShippedCopyWinsOverTheSearchPath()
    {
        const QString elsewhere = bed->path("elsewhere");
        QDir().mkpath(elsewhere);
        DictationTestBed::installDouble(elsewhere + "/whisper-cli");
        // "elsewhere" is put first on PATH, so only the shipped copy's priority can explain the
        // first run's program.
        qputenv("PATH", QFile::encodeName(elsewhere) + ":" + savedPath);
        bed->control({{"transcript", "one"}});

        QCOMPARE(recordAndTranscribe().text, QStringLiteral("one"));
        QCOMPARE(bed->runs().last()["exe"].toString(), bed->path("program/whisper/whisper-cli"));

        // A system copy is searched before PATH, so the second half could never reach "elsewhere".
        if (systemCopyExists())
            QSKIP("a whisper-cli in a system folder comes before the search path");
        // With the shipped copy gone, the second run must fall back to the copy found on PATH.
        QFile::remove(bed->path("program/whisper/whisper-cli"));
        QCOMPARE(recordAndTranscribe().text, QStringLiteral("one"));
        QCOMPARE(bed->runs().size(), 2);
        QCOMPARE(bed->runs().last()["exe"].toString(), elsewhere + "/whisper-cli");
    }

    // engineErrorDetails keeps the last two lines that contain an error, joined by a space. With
    // no such line it keeps the last line, empty input gives empty details, and a longer result is
    // cut to 199 characters plus an ellipsis.
    void engineErrorDetailsAreShort_data()
    {
        QTest::addColumn<QString>("standardError");
        QTest::addColumn<QString>("details");
        const QString loadLog = QStringLiteral(
            "whisper_init_from_file_with_params_no_state: loading model from 'm.bin'\n"
            "whisper_init_with_params_no_state: use gpu    = 0\n"
            "whisper_model_load: loading model\n"
            "whisper_model_load: n_vocab       = 51865\n");
        // The error lines are picked out of the model-loading noise around them, in the order they
        // appear.
        QTest::newRow("error lines of a long log")
            << loadLog + "whisper_model_load: ERROR not all tensors loaded from model file\n" +
                   loadLog + "error: failed to initialize whisper context\n"
            << "whisper_model_load: ERROR not all tensors loaded from model file "
               "error: failed to initialize whisper context";
        QTest::newRow("last two error lines only") << "error: one\nerror: two\nerror: three\n"
                                                   << "error: two error: three";
        QTest::newRow("no error line: the last line")
            << loadLog << "whisper_model_load: n_vocab       = 51865";
        QTest::newRow("nothing") << ""
                                 << "";
        QTest::newRow("one long line is cut")
            << QString(300, u'x') << QString(199, u'x') + QChar(0x2026);
    }
    void engineErrorDetailsAreShort()
    {
        QFETCH(QString, standardError);
        QFETCH(QString, details);
        QCOMPARE(engineErrorDetails(standardError), details);
    }

    // The message starts with the prefix and puts the details in parentheses. Only its start and
    // end are checked, because the middle can hold paths or long engine output.
    void failedRunsEndInAMessage_data()
    {
        QTest::addColumn<Control>("control");
        QTest::addColumn<bool>("removeModel");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");

        const QString prefix = QStringLiteral("Speech engine error. Re-install Sorvani. (");
        QTest::newRow("exit 2 with usage text")
            << Control{{"case", "usage"}} << false << prefix + "error: no input files specified)"
            << ")";
        QTest::newRow("exit 3, whisper context")
            << Control{{"case", "model-error"}} << false
            << prefix + "error: failed to initialize whisper context)"
            << "";
        // Deleting the model file makes the run fail at loading. The message then runs from
        // whisper's "failed to open" line to the context error.
        QTest::newRow("exit 3, model file missing")
            << Control{{"transcript", "never"}} << true
            << prefix + "whisper_init_from_file_with_params_no_state: failed to open"
            << "error: failed to initialize whisper context)";
        QTest::newRow("exit 10, inference failed")
            << Control{{"case", "inference-error"}} << false << prefix
            << "whisper-cli: failed to process audio)";
        QTest::newRow("crash") << Control{{"case", "crash"}, {"transcript", "half"}} << false
                               << prefix << "whisper-cli stopped unexpectedly.)";
        QTest::newRow("crash without standard error")
            << Control{{"signal", "KILL"}, {"stderr", ""}} << false
            << prefix + "whisper-cli stopped unexpectedly.)"
            << "";
        // A run that exits 0 but writes no text file still fails, and the message ends with the
        // recording's path.
        QTest::newRow("exit 0 without a text file")
            << Control{{"case", "no-txt"}} << false << prefix << "/sorvani/sv_voice.wav')";
        QTest::newRow("Bangla on standard error")
            << Control{{"exit", "1"}, {"stderr", QStringLiteral(u"  ত্রুটি: মডেল\n").toUtf8()}}
            << false << prefix + QStringLiteral(u"ত্রুটি: মডেল)") << "";
        // Ten megabytes of standard error still come down to the final error line.
        QTest::newRow("10 MB of standard error")
            << Control{{"exit", "1"},
                       {"stderr", QByteArray(10'000'000, 'x') + "\nerror: out of memory\n"}}
            << false << prefix + "error: out of memory)"
            << "";
    }
    void failedRunsEndInAMessage()
    {
        QFETCH(Control, control);
        QFETCH(bool, removeModel);
        QFETCH(QString, start);
        QFETCH(QString, end);
        // Default settings use the English engine (see the "nothing stored" row above), so
        // removing the English model makes that run fail.
        if (removeModel)
            QFile::remove(modelFile(SpeechEngine::english()));
        bed->control(control);

        const TranscriptionResult result = recordAndTranscribe();

        // A failed run is never retried: there is exactly one run.
        QCOMPARE(bed->runs().size(), 1);
        QCOMPARE(result.text, QString());
        QVERIFY(result.message);
        QVERIFY2(result.message->startsWith(start) && result.message->endsWith(end),
                 qPrintable(*result.message));
        // The recording is deleted on failure as well.
        QVERIFY(!QFile::exists(recording()));
    }

    // These two failures are thrown as TranscriberError instead of being returned as a message in
    // the result.
    void unexpectedFailuresAreThrown_data()
    {
        QTest::addColumn<Control>("control");
        QTest::addColumn<bool>("programMissing");
        QTest::addColumn<QString>("error");
        QTest::newRow("whisper-cli not found")
            << Control{} << true
            << "The speech engine program (whisper-cli) could not be started: ";
        QTest::newRow("text file not UTF-8")
            << Control{{"transcript", QByteArray("caf\xe9 \xff")}} << false
            << "The speech engine's text could not be read: it is not valid UTF-8. Try again.";
    }
    void unexpectedFailuresAreThrown()
    {
        QFETCH(Control, control);
        QFETCH(bool, programMissing);
        QFETCH(QString, error);
        if (programMissing) {
            if (systemCopyExists())
                QSKIP("a whisper-cli is installed in a system folder");
            // With the shipped copy removed and PATH holding only the bed's "empty" path,
            // whisper-cli cannot be found anywhere.
            QFile::remove(bed->path("program/whisper/whisper-cli"));
            qputenv("PATH", QFile::encodeName(bed->path("empty")));
        }
        bed->control(control);

        // If nothing is thrown, this stays empty and fails the startsWith check below.
        QString thrown;
        try {
            recordAndTranscribe();
        } catch (const TranscriberError& e) {
            thrown = QString::fromUtf8(e.what());
        }
        QVERIFY2(thrown.startsWith(error), qPrintable(thrown));
        QVERIFY(!QFile::exists(recording()));
    }

    // A text file from an earlier dictation already sits where the output goes. The "no-txt"
    // double then exits without writing one, and the stale words must not be returned as the
    // transcript.
    void aTextFileLeftByAnEarlierRunIsNotTaken()
    {
        QDir().mkpath(recordingFolder());
        QFile old(textFile());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("words of an earlier dictation\n");
        old.close();
        bed->control({{"case", "no-txt"}});

        const TranscriptionResult result = recordAndTranscribe();
        QCOMPARE(result.text, QString());
        QVERIFY(result.message && result.message->startsWith("Speech engine error."));
    }

    void withoutARecordingNothingRuns()
    {
        // The fake's stop leaves no file, so finishRecording returns nothing and whisper-cli never
        // runs.
        service->fileAtStop = false;
        const TranscriptionResult result = recordAndTranscribe();
        QCOMPARE(result.text, QString());
        QCOMPARE(result.message, std::optional<QString>("No sound was recorded."));
        QVERIFY(bed->runs().isEmpty());
    }

    void aStopWithoutPathUsesTheSavedPath()
    {
        // The fake's stop returns no path, so the recorder uses the path saved when recording
        // started. Index 3 of the arguments is the value after "-f".
        service->pathAtStop = false;
        bed->control({{"transcript", "still here"}});
        const TranscriptionResult result = recordAndTranscribe();
        QCOMPARE(result.text, QStringLiteral("still here"));
        QCOMPARE(DictationTestBed::arguments(bed->runs().value(0)).value(3), recording());
        QVERIFY(!QFile::exists(recording()));
    }

    // The test double stands in for whisper-cli only if it rejects what the real program could
    // not use, and what an end-to-end test must notice (silence, a wrong length).
    void theTestDoubleChecksTheRecording_data()
    {
        QTest::addColumn<QByteArray>("wav");
        QTest::addColumn<Control>("control");
        QTest::addColumn<QString>("problem");
        // Fields of the canonical 44-byte WAV header are patched at their standard offsets: 22
        // channels, 24 sample rate, 34 bits per sample, 40 data size.
        QByteArray good = toneWav(1.0);
        QByteArray stereo = good;
        qToLittleEndian<quint16>(2, stereo.data() + 22);
        QByteArray rate = good;
        qToLittleEndian<quint32>(44100, rate.data() + 24);
        QByteArray eightBit = good;
        qToLittleEndian<quint16>(8, eightBit.data() + 34);
        QByteArray unfinished = good;
        qToLittleEndian<quint32>(0, unfinished.data() + 40); // header left as at the start
        // 32000 zero bytes is one second of 16 kHz mono 16-bit audio, and all of it silent.
        QByteArray silent = WavFormat::header(32000) + QByteArray(32000, '\0');

        QTest::newRow("stereo") << stereo << Control{} << "not 16 kHz mono 16-bit";
        QTest::newRow("44.1 kHz") << rate << Control{} << "not 16 kHz mono 16-bit";
        QTest::newRow("8 bit") << eightBit << Control{} << "not 16 kHz mono 16-bit";
        QTest::newRow("header not completed")
            << unfinished << Control{} << "header sizes do not match the file";
        QTest::newRow("not a WAV") << QByteArray(100, 'x') << Control{} << "not a canonical";
        QTest::newRow("silent") << silent << Control{{"min_rms", "100"}} << "recording is silent";
        QTest::newRow("too short")
            << good << Control{{"min_seconds", "2.5"}} << "expected at least 2.5 s";
        QTest::newRow("too long") << good << Control{{"max_seconds", "0.5"}}
                                  << "expected at most 0.5 s";
        QTest::newRow("as expected")
            << good << Control{{"min_seconds", "0.9"}, {"max_seconds", "1.1"}, {"min_rms", "1000"}}
            << "";
    }
    void theTestDoubleChecksTheRecording()
    {
        QFETCH(QByteArray, wav);
        QFETCH(Control, control);
        QFETCH(QString, problem);
        // The fake writes these bytes as the recording. A transcript is always set so that the "as
        // expected" row has text to return.
        service->wav = wav;
        control.insert("transcript", "fine");
        bed->control(control);

        const TranscriptionResult result = recordAndTranscribe();
        if (problem.isEmpty()) {
            QCOMPARE(result.text, QStringLiteral("fine"));
            return;
        }
        QCOMPARE(result.text, QString());
        QVERIFY2(result.message && result.message->contains(problem),
                 qPrintable(result.message.value_or("(none)")));
    }

    // finishRecording reports the flag cleared while the service is still recording, and only then
    // stops it, exactly once.
    void theRecordingFlagIsClearedBeforeTheStop()
    {
        QVERIFY(!recorder->startRecording());
        QVERIFY(recorder->isRecording());
        bool serviceRecordingWhenCleared = false;
        connect(recorder.get(), &VoiceRecorder::recordingChanged, this,
                [&] { serviceRecordingWhenCleared = service->isRecording(); });
        recorder->finishRecording();
        QVERIFY(!recorder->isRecording());
        QCOMPARE(service->stops, 1);
        QVERIFY(serviceRecordingWhenCleared);
    }
};

QTEST_GUILESS_MAIN(TestTranscriber)
#include "tst_transcriber.moc"
