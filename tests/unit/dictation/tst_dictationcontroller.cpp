/*
 * Drives DictationController through Qt Test with the hand-written platform fakes and the test
 * bed. Before each test, init builds a fresh bed, recorder, paste target, hotkey service and
 * controller, and it records every statusChanged emission in statuses so a test can compare the
 * whole sequence of messages. press() waits for a press to finish completely. toggle() starts a
 * press without waiting, so the conversion stays running while the test acts. OneFileServer, a
 * local HTTP server, serves the model downloads. cleanup destroys the controller and restores the
 * PATH and download-URL variables that some tests change.
 */
#include "dictationfakes.h"
#include "dictationtestbed.h"

#include "dictationcontroller.h"
#include "dictationstatus.h"
#include "recordingfolder.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUuid>

using namespace sorvani::dictation;

using Control = QMap<QString, QByteArray>;
// QTest data columns need a registered metatype, so this lets the map of control-file entries be a
// column of type Control.
Q_DECLARE_METATYPE(Control)

namespace {

// Follows "Pasted." or the translation note in each expected status after a paste succeeds.
const QString pastedTail =
    QStringLiteral(u" Check it and press Send. (Also copied – Ctrl+V if needed.)");
// This text names the default shortcut. Tests that change the shortcut or turn on hold-to-talk
// spell out their own listening text.
const QString listening =
    QStringLiteral(u"Listening… press Ctrl + Alt + K or the mic again when you finish.");
// Shown between the press that stops recording and the outcome. It is the middle entry of every
// three-status sequence.
const QString converting = QStringLiteral(u"Converting…");

// Answers every GET with one fixed response: the status line, and a body of `size` bytes that
// starts as a model file does. A stalled server sends only the first `stallAfter` bytes and
// then nothing, holding the connection open.
class OneFileServer : public QTcpServer {
public:
    // With 200, the body is `size` bytes. With any other code, the body is nine bytes and the
    // reason phrase is "Not Found", whatever the number.
    int status = 200;
    // Length of the body in a 200 reply. The tests use 2'000'000 bytes, large enough for several
    // progress steps.
    qint64 size = 0;
    // A negative value sends everything and closes. A value of zero or more sends that many body
    // bytes and keeps the socket open. The value must not exceed `size`, because QByteArray::first
    // needs that.
    qint64 stallAfter = -1;

    OneFileServer()
    {
        // Listening on port 0 lets the system choose a free port, which url() reads back through
        // serverPort().
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several queued connections, so the loop
            // drains them all.
            while (QTcpSocket* socket = nextPendingConnection()) {
                // The socket is the context object, so the handler goes away with the socket.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // The request is never parsed. The reply goes out as soon as a chunk
                    // containing the blank line that ends the headers arrives, so every path and
                    // method gets the same answer.
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    // An error reply gets a short filler body. Only a 200 body has its first four
                    // bytes replaced, so it looks like a model file.
                    QByteArray body(status == 200 ? size : 9, 'x');
                    if (status == 200)
                        body.replace(0, 4, "lmgg");
                    // Content-Length always states the full body size. In stall mode the client is
                    // therefore told 2'000'000 bytes but gets fewer, and it keeps waiting.
                    const QByteArray head =
                        "HTTP/1.1 " + QByteArray::number(status) +
                        (status == 200 ? " OK" : " Not Found") +
                        "\r\nContent-Length: " + QByteArray::number(body.size()) +
                        "\r\nConnection: close\r\n\r\n";
                    // Writing only part of the body and returning without disconnecting leaves the
                    // download open and stuck.
                    if (stallAfter >= 0) {
                        socket->write(head + body.first(stallAfter));
                        return;
                    }
                    socket->write(head + body);
                    // With "Connection: close", this disconnect marks the end of the complete
                    // reply.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QByteArray url() const
    {
        // The path is arbitrary because the server ignores the request line.
        return "http://127.0.0.1:" + QByteArray::number(serverPort()) + "/m.bin";
    }
};

} // namespace

// Runs as a guiless Qt Test. Each private slot is a test, or a test's `_data` row table, bracketed
// by init and cleanup.
class TestDictationController : public QObject {
    Q_OBJECT

    std::unique_ptr<DictationTestBed> bed;
    // These are owned here and passed by reference into the controller. They must therefore
    // outlive it, which is why cleanup destroys the controller first.
    std::unique_ptr<FakeRecorderService> service;
    std::unique_ptr<FakePaste> paste;
    // Passed as a raw pointer, because the controller also accepts nullptr for a desktop without
    // global shortcuts.
    std::unique_ptr<FakeHotkeys> hotkeys;
    std::unique_ptr<DictationController> controller;
    QStringList statuses; // every status line shown, in order
    // PATH as found when the run started. One breakage test empties it, and cleanup puts it back
    // after every test.
    QByteArray savedPath;

    // QCoro::waitFor runs a nested event loop until the press task ends. On a second press this
    // covers the whole conversion and paste, so the next line sees the outcome.
    void press() { QCoro::waitFor(controller->press()); }
    // Installs the models for both engines, so any spoken/output language pair finds its engine.
    // Then it makes engineInstalled known, because without a refresh it stays empty and presses
    // record nothing.
    void installAndRefresh()
    {
        bed->installModel(SpeechEngine::english());
        bed->installModel(SpeechEngine::bangla());
        controller->refreshEngineInstalled();
    }
    // QVERIFY inside a helper only returns from the helper. The failure is still recorded against
    // the running test.
    void checkIdle()
    {
        QVERIFY(!controller->isConverting());
        QVERIFY(!controller->isRecording());
        QCOMPARE(controller->phase(), DictationController::Idle);
    }

private slots:
    void initTestCase()
    {
        // Set once for the whole run, before any controller is built.
        QCoreApplication::setOrganizationName("Velmora");
        QCoreApplication::setApplicationName("Sorvani");
        // Saved here rather than in init, so the value restored is the one from before any test
        // changed it.
        savedPath = qgetenv("PATH");
    }

    void init()
    {
        bed.reset(); // its folders and settings go before the next test's are made
        bed = std::make_unique<DictationTestBed>();
        service = std::make_unique<FakeRecorderService>();
        paste = std::make_unique<FakePaste>();
        hotkeys = std::make_unique<FakeHotkeys>();
        // The controller is built from the in-memory preferences, the fakes and the program folder
        // whose whisper subfolder holds the test double.
        controller = std::make_unique<DictationController>(
            *bed->preferences, *service, hotkeys.get(), *paste, bed->programFolder());
        statuses.clear();
        // Each emission is recorded, so a status emitted twice appears twice. The tests below also
        // show that an unchanged status is not emitted again.
        connect(controller.get(), &DictationController::statusChanged, this,
                [this] { statuses << controller->status(); });
    }

    void cleanup()
    {
        // The controller goes first because it was given references to the bed and the fakes.
        // Their replacements are made in the next init.
        controller.reset();
        qputenv("PATH", savedPath);
        // Only the download tests set this variable. Removing it stops a later test from reaching
        // a server that no longer exists.
        qunsetenv("SORVANI_TEST_ENGLISH_MODEL_URL");
    }

    void startsIdleWithTheIntroduction()
    {
        QCOMPARE(controller->status(),
                 QStringLiteral("Click in a chat box, then press Ctrl + "
                                "Alt + K (or the mic). Press again to stop."));
        checkIdle();
        QVERIFY(!controller->isCompact());
        // engineKnown stays false until refreshEngineInstalled has run at least once.
        // engineInstalled is an empty optional until then.
        QCOMPARE(controller->property("engineKnown"), QVariant(false));
        QCOMPARE(controller->property("engineInstalled"), QVariant(false));
        QCOMPARE(controller->property("downloading"), QVariant(false));
        QCOMPARE(controller->property("downloadFraction"), QVariant(0.0));
        QCOMPARE(controller->registeredShortcut().has_value(), false);
    }

    void withoutAnEngineAPressRecordsNothing_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::newRow("not yet determined") << false;
        QTest::newRow("not installed") << true;
    }
    // In one row the engine flag was never read, giving nullopt. In the other it was read with no
    // model on disk, giving false. Either way a press must not ask for permission or start the
    // recorder.
    void withoutAnEngineAPressRecordsNothing()
    {
        QFETCH(bool, checked);
        if (checked)
            controller->refreshEngineInstalled();
        QCOMPARE(controller->engineInstalled(), checked ? std::optional(false) : std::nullopt);
        press();
        press();
        QCOMPARE(controller->status(),
                 QStringLiteral("Download the speech engine first (one time)."));
        QCOMPARE(service->permissionAsks + service->starts, 0);
        // Every press ensures foreground tracking, even when it goes no further, so two presses
        // give two calls.
        QCOMPARE(paste->trackingCalls, 2);
        checkIdle();
    }

    void theSecondPressEndsInTheRightStatus_data()
    {
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("output");
        QTest::addColumn<Control>("control");
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("pasted");

        // The trailing newline of the transcript is trimmed from the pasted text.
        QTest::newRow("English, pasted") << "en-US"
                                         << "en" << Control{{"transcript", "See you at five\n"}}
                                         << true << "Pasted." + pastedTail << "See you at five";
        QTest::newRow("Bangla, pasted")
            << "bn-BD"
            << "bn" << Control{{"transcript", QStringLiteral(u"আমি আসছি").toUtf8()}} << true
            << "Pasted." + pastedTail << QStringLiteral(u"আমি আসছি");
        // A line break inside the transcript becomes a single space: "Mirpur এ\nআসছি" is pasted as
        // "Mirpur এ আসছি".
        QTest::newRow("mixed, pasted")
            << "bn-BD"
            << "bn" << Control{{"transcript", QStringLiteral(u"Mirpur এ\nআসছি").toUtf8()}} << true
            << "Pasted." + pastedTail << QStringLiteral(u"Mirpur এ আসছি");
        // Speaking English with Bangla output replaces "Pasted." with the translation note, but
        // the recognised English text is still pasted as it is.
        QTest::newRow("pasted with the translation note first")
            << "en-US"
            << "bn" << Control{{"transcript", "hello"}} << true
            << QStringLiteral(u"English → Bangla translation is not in the free desktop beta "
                              u"yet.") +
                   pastedTail
            << "hello";
        // A transcript of only whitespace counts as nothing recognised, and nothing is pasted.
        QTest::newRow("nothing recognised")
            << "en-US"
            << "en" << Control{{"transcript", "  \n"}} << true << "Didn't catch that. Try again."
            << "";
        // fileAtStop is false here, so stop writes no WAV. The double's transcript is never
        // produced, and the status reports missing sound.
        QTest::newRow("no sound recorded")
            << "en-US"
            << "en" << Control{{"transcript", "never"}} << false << "No sound was recorded."
            << "";
        // This control key makes the double fail. The status carries the double's error text in
        // parentheses.
        QTest::newRow("engine error")
            << "bn-BD"
            << "en" << Control{{"case", "model-error"}} << true
            << "Speech engine error. Re-install Sorvani. (error: failed to initialize whisper "
               "context)"
            << "";
    }
    void theSecondPressEndsInTheRightStatus()
    {
        QFETCH(QString, spoken);
        QFETCH(QString, output);
        QFETCH(Control, control);
        QFETCH(bool, recorded);
        QFETCH(QString, status);
        QFETCH(QString, pasted);
        bed->setLanguages(spoken, output);
        bed->control(control);
        service->fileAtStop = recorded;
        installAndRefresh();
        // The spy is created after the refresh, so it counts only the three phase changes caused
        // by the two presses.
        QSignalSpy phases(controller.get(), &DictationController::phaseChanged);

        press();
        QCOMPARE(controller->phase(), DictationController::Listening);
        QVERIFY(controller->isRecording());
        press();

        // Exactly three statuses per dictation: listening after the first press, then converting,
        // then the outcome.
        QCOMPARE(statuses, (QStringList{listening, converting, status}));
        const QStringList expectedCalls =
            pasted.isEmpty() ? QStringList() : QStringList{"restore", "paste:" + pasted};
        QCOMPARE(paste->calls, expectedCalls);
        checkIdle();
        QCOMPARE(phases.size(), 3); // listening, converting, idle
        // The recording is deleted after every outcome in the table, including no sound, nothing
        // recognised and engine error.
        QVERIFY(!QFile::exists(service->path));
    }

    void aPressWhileConvertingChangesNothing()
    {
        // delay_ms makes the double sleep before answering. That keeps the conversion running
        // while the test presses again.
        bed->control({{"transcript", "one"}, {"delay_ms", "700"}});
        installAndRefresh();
        press();
        controller->toggle(); // runs on while whisper-cli works
        QVERIFY(controller->isConverting());
        QCOMPARE(controller->phase(), DictationController::Converting);

        // A press during conversion returns at once. It neither stops nor starts the recorder, and
        // it does not change the status.
        press();
        QCOMPARE(controller->status(), converting);
        QCOMPARE(service->starts, 1);
        QCOMPARE(service->stops, 1);

        // QTRY_VERIFY processes events while polling, which lets the un-awaited toggle finish
        // within the ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!controller->isConverting(), 10000);
        QCOMPARE(controller->status(), "Pasted." + pastedTail);
        // The run log has one entry, so the extra press started no second conversion.
        QCOMPARE(bed->runs().size(), 1);
    }

    // A whisper-cli that never ends must not lock dictation, and quitting must not leave it
    // running or the recording on disk. Both end the run at once, before they return.
    void aConversionCanBeEndedAtAnyTime_data()
    {
        QTest::addColumn<bool>("quit");
        QTest::newRow("cancel button") << false;
        QTest::newRow("quit") << true;
    }
    void aConversionCanBeEndedAtAnyTime()
    {
        QFETCH(bool, quit);
        // With a ten-minute delay the double cannot finish on its own during the test.
        bed->control({{"transcript", "never pasted"}, {"delay_ms", "600000"}});
        installAndRefresh();
        press();
        controller->toggle();
        QVERIFY(controller->isConverting()); // whisper-cli has been started and sleeps

        QElapsedTimer clock;
        clock.start();
        if (quit)
            controller->shutdown();
        else
            controller->cancelConversion();

        // The bound is far below the double's delay, so passing it shows the run was ended rather
        // than waited out.
        QVERIFY(clock.elapsed() < 60'000); // killed, not waited for
        checkIdle();
        QCOMPARE(controller->status(), cancelledMessage);
        // The double writes its run log only when a run completes, so an empty log means it was
        // stopped first.
        QVERIFY(bed->runs().isEmpty()); // it never got to finish
        QVERIFY(paste->calls.isEmpty());
        QVERIFY(!QFile::exists(service->path));
        // The file named after the recording with ".out.txt" must not be left behind either.
        QVERIFY(!QFile::exists(service->path + ".out.txt"));
        // Cancelling when nothing runs leaves the cancelled message as it is.
        controller->cancelConversion(); // nothing runs: nothing happens
        QCOMPARE(controller->status(), cancelledMessage);
    }

    void quittingWhileListeningDeletesTheRecording()
    {
        installAndRefresh();
        press();
        QVERIFY(controller->isRecording());
        // shutdown stops the recorder once and removes the WAV that stop wrote.
        controller->shutdown();
        QVERIFY(!controller->isRecording());
        QCOMPARE(service->stops, 1);
        QVERIFY(!QFile::exists(service->path));
    }

    // Three breakages that reach the conversion: no runnable engine program, engine output that is
    // not UTF-8, and a data folder that cannot be created.
    void unexpectedErrorsNeverLeaveConverting_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("whisper-cli missing")
            << "program"
            << "The speech engine program (whisper-cli) could not be started: "
            << "Re-install Sorvani.";
        QTest::newRow("text not UTF-8")
            << "utf-8"
            << "The speech engine's text could not be read: it is not valid UTF-8. "
            << "Try again.";
        QTest::newRow("model folder cannot be made")
            << "model folder"
            << "Converting failed: Cannot create the folder "
            << "Try again.";
    }
    void unexpectedErrorsNeverLeaveConverting()
    {
        QFETCH(QString, breakage);
        QFETCH(QString, start);
        QFETCH(QString, end);
        installAndRefresh();
        // The bundled double is deleted and PATH points at a folder that does not exist. A
        // whisper-cli in a system folder could still let the start succeed, so the row is skipped
        // there.
        if (breakage == "program") {
            if (QFileInfo::exists("/usr/bin/whisper-cli") ||
                QFileInfo::exists("/usr/local/bin/whisper-cli"))
                QSKIP("a whisper-cli is installed in a system folder");
            QFile::remove(bed->path("program/whisper/whisper-cli"));
            qputenv("PATH", QFile::encodeName(bed->path("empty")));
        } else if (breakage == "utf-8") {
            // Per the row name, these two bytes are not valid UTF-8 text.
            bed->control({{"transcript", QByteArray("\xff\xfe")}});
        } else {
            // XDG_DATA_HOME now names a regular file, so no folder can be created beneath it.
            QFile blocker(bed->path("blocker"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            qputenv("XDG_DATA_HOME", QFile::encodeName(bed->path("blocker")));
        }

        press();
        press();
        // Only the start and end are fixed. The middle holds a path or an error text that varies,
        // and the message is printed on failure.
        QVERIFY2(controller->status().startsWith(start) && controller->status().endsWith(end),
                 qPrintable(controller->status()));
        checkIdle();
        QVERIFY(paste->calls.isEmpty());
        QVERIFY(!QFile::exists(service->path));

        // After any of these failures the next press starts recording again.
        press(); // the mic works again
        QCOMPARE(controller->status(), listening);
    }

    void aRecorderThatCannotStartSaysSo_data()
    {
        QTest::addColumn<QString>("serviceError");
        QTest::addColumn<bool>("permission");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("status");
        QTest::newRow("permission refused")
            << "" << false << true << "Please allow microphone access for Sorvani.";
        QTest::newRow("no microphone")
            << "No microphone was found. Connect one and try again." << true << true
            << "Recording could not start: No microphone was found. Connect one and try again.";
        QTest::newRow("device busy")
            << "The microphone could not be opened. It may be in use by another program." << true
            << true
            << "Recording could not start: The microphone could not be opened. It may be in use "
               "by another program.";
        // The folder is made unusable without any service error. Permission is granted.
        QTest::newRow("no private folder")
            << "" << true << false
            << "Recording could not start: Unable to get temporary directory.";
    }
    void aRecorderThatCannotStartSaysSo()
    {
        QFETCH(QString, serviceError);
        QFETCH(bool, permission);
        QFETCH(bool, folder);
        QFETCH(QString, status);
        service->startError = serviceError;
        service->permission = permission;
        // Puts a link at the recording folder's place under the private runtime folder. The link
        // points to a path that does not exist.
        if (!folder)
            QVERIFY(QFile::link(bed->path("elsewhere"), bed->path("runtime/sorvani")));
        installAndRefresh();

        press();
        QCOMPARE(controller->status(), status);
        checkIdle();
        // Each press asks for permission again, so permissionAsks reaches 2. statuses still holds
        // one entry, because repeating the same status text emits nothing.
        press(); // every press tries again
        QCOMPARE(service->permissionAsks, 2);
        QCOMPARE(statuses, QStringList{status});
    }

    void aFailingPlatformCallEndsThePressWithAMessage()
    {
        installAndRefresh();
        // Tracking is ensured before anything else in a press, so this failure ends the press
        // before the recorder starts.
        paste->trackingError = "the display connection is gone";
        press();
        QCOMPARE(controller->status(),
                 QStringLiteral("The dictation stopped: the display connection is gone. Try "
                                "again."));
        QCOMPARE(service->starts, 0);
        checkIdle();
    }

    void aFailedPasteKeepsTheText()
    {
        bed->control({{"transcript", "meet at 5"}});
        // The fake records "restore" and then throws, so the paste itself never happens. The
        // recognised text is kept in the status for the user.
        paste->restoreError = "the window is gone";
        installAndRefresh();
        press();
        press();
        QCOMPARE(controller->status(),
                 QStringLiteral("The text could not be pasted: the window is gone. Your text: "
                                "meet at 5"));
        checkIdle();
    }

    void aPressDuringThePasteStartsTheNextRecording()
    {
        bed->control({{"transcript", "first"}});
        // The window switch takes 300 ms, leaving time for a press while the paste waits.
        paste->restoreDelayMs = 300;
        bool convertingAtRestore = true;
        // Captures the controller's state at the moment the restore begins. A false result shows
        // the converting phase ended before the paste started.
        paste->onRestore = [this, &convertingAtRestore] {
            convertingAtRestore = controller->isConverting();
        };
        installAndRefresh();
        press();
        controller->toggle();
        // Waits until the paste has started its window switch.
        QTRY_COMPARE(paste->calls, QStringList{"restore"});
        QVERIFY(!convertingAtRestore);

        // The press is honoured at once because the controller is no longer converting. It starts
        // a new recording while the previous paste is still pending.
        press(); // while the paste still waits for the window
        QCOMPARE(controller->status(), listening);
        QVERIFY(controller->isRecording());
        // The earlier paste still completes, and its status overwrites the listening text. The new
        // recording continues in the Listening phase.
        QTRY_COMPARE(paste->calls, (QStringList{"restore", "paste:first"}));
        // The earlier press still writes its outcome; the recording goes on.
        QCOMPARE(controller->status(), "Pasted." + pastedTail);
        QCOMPARE(controller->phase(), DictationController::Listening);
    }

    void theShortcutAndTheMicShareOneToggle()
    {
        bed->control({{"transcript", "both ways"}});
        installAndRefresh();
        controller->registerShortcut();
        QVERIFY(hotkeys->handler);

        // The fake's stored handler is called with the registered description, as the service
        // would do on Ctrl+Alt+K.
        hotkeys->handler(*controller->registeredShortcut()); // Ctrl+Alt+K starts
        QCOMPARE(controller->status(), listening);
        press(); // the mic stops
        QCOMPARE(controller->status(), "Pasted." + pastedTail);

        press();                                             // the mic starts
        hotkeys->handler(*controller->registeredShortcut()); // Ctrl+Alt+K stops
        // Two dictations give two pairs of restore and paste calls, so four entries.
        QTRY_COMPARE(paste->calls.size(), 4);
        QTRY_COMPARE(controller->status(), "Pasted." + pastedTail);
        checkIdle();
    }

    void theShortcutIsRegisteredOnce()
    {
        installAndRefresh();
        controller->registerShortcut();
        QCOMPARE(hotkeys->attempts.size(), 1);
        const HotkeySpec spec = hotkeys->attempts[0];
        // The usage expected for the default K. Control and Alt must both be set, and the
        // identifier is a new random UUID.
        QCOMPARE(spec.hidUsage, 0x0007000Eu);
        QVERIFY(spec.control && spec.alt);
        QCOMPARE(QUuid(spec.identifier).version(), QUuid::Random);
        QCOMPARE(controller->registeredShortcut()->identifier, spec.identifier);
        QCOMPARE(paste->trackingCalls, 1);

        // Again on the home screen: tracking is ensured, nothing else happens.
        QFile::remove(modelFile(SpeechEngine::english()));
        // With the model removed, engineInstalled stays true. While a registration is held,
        // registerShortcut re-reads nothing and only ensures tracking.
        controller->registerShortcut();
        QCOMPARE(hotkeys->attempts.size(), 1);
        QCOMPARE(paste->trackingCalls, 2);
        QCOMPARE(controller->engineInstalled(), std::optional(true));

        controller->releaseShortcut();
        QCOMPARE(hotkeys->unregistered.size(), 1);
        QCOMPARE(hotkeys->unregistered[0].identifier, spec.identifier);
        QVERIFY(!controller->registeredShortcut());
        // A second release with nothing registered sends no further unregister.
        controller->releaseShortcut();
        QCOMPARE(hotkeys->unregistered.size(), 1);

        // A later visit registers a new description and re-reads the engine.
        controller->registerShortcut();
        // After a release, the next registration is a new attempt with a new identifier, and it
        // refreshes the engine flag.
        QCOMPARE(hotkeys->attempts.size(), 2);
        QVERIFY(hotkeys->attempts[1].identifier != spec.identifier);
        QCOMPARE(controller->engineInstalled(), std::optional(false));
    }

    void aRefusedShortcutIsReportedOnce()
    {
        hotkeys->refuse = true;
        installAndRefresh();
        // The spy is created after installAndRefresh, so its single signal comes from the refresh
        // that follows the refused attempt.
        QSignalSpy engine(controller.get(), &DictationController::engineInstalledChanged);
        QFile::remove(modelFile(SpeechEngine::english()));
        controller->registerShortcut();
        const QString taken = QStringLiteral(
            "The shortcut Ctrl + Alt + K is used by another program. Click the mic instead.");
        QCOMPARE(controller->status(), taken);
        // The refused description is still kept, so a later release can hand it to the service.
        QVERIFY(controller->registeredShortcut());
        QCOMPARE(engine.size(), 1); // refreshed after the attempt all the same

        controller->registerShortcut();
        // A second registerShortcut makes no new attempt, and the conflict status is not emitted
        // again.
        QCOMPARE(hotkeys->attempts.size(), 1);
        QCOMPARE(statuses, QStringList{taken});

        // The failed description is still released (and the service accepts it).
        controller->releaseShortcut();
        QCOMPARE(hotkeys->unregistered.size(), 1);
    }

    void aLaterRegistrationClearsTheConflict()
    {
        // The introduction as built at construction, before any registration.
        const QString startStatus = controller->status();
        hotkeys->refuse = true;
        controller->registerShortcut();
        const QString taken = controller->status();
        QVERIFY(taken.contains(QStringLiteral("used by another program")));
        controller->releaseShortcut();

        // The rival is gone: the shortcut works and the introduction is back.
        hotkeys->refuse = false;
        controller->registerShortcut();
        QCOMPARE(hotkeys->attempts.size(), 2);
        // A successful registration replaces the conflict message with the introduction. statuses
        // shows exactly those two changes.
        QCOMPARE(controller->status(), startStatus);
        QCOMPARE(statuses, (QStringList{taken, startStatus}));

        // Any other message stays for the user to read.
        controller->releaseShortcut();
        // A message other than the conflict message is not replaced by a later successful
        // registration.
        controller->reportWindowFailure(QStringLiteral("no window"));
        const QString other = controller->status();
        controller->registerShortcut();
        QCOMPARE(controller->status(), other);
    }

    void theChosenShortcutIsReadAtStart_data()
    {
        QTest::addColumn<QVariant>("stored"); // an invalid QVariant: nothing stored
        QTest::addColumn<quint32>("usage");
        QTest::addColumn<QString>("shown");
        // Each row pairs the stored text with the expected HID usage and display text. Text that
        // is unusable, or a value that is not a string, falls back to the default.
        QTest::newRow("none: Ctrl+Alt+K") << QVariant() << 0x0007000Eu << "Ctrl + Alt + K";
        QTest::newRow("a function key with Shift")
            << QVariant("Ctrl+Shift+F8") << 0x00070041u << "Ctrl + Shift + F8";
        QTest::newRow("unusable text: Ctrl+Alt+K")
            << QVariant("Ctrl+Enter") << 0x0007000Eu << "Ctrl + Alt + K";
        QTest::newRow("not a text: Ctrl+Alt+K") << QVariant(7) << 0x0007000Eu << "Ctrl + Alt + K";
    }
    void theChosenShortcutIsReadAtStart()
    {
        QFETCH(QVariant, stored);
        QFETCH(quint32, usage);
        QFETCH(QString, shown);
        if (stored.isValid())
            bed->preferences->setValues({{QStringLiteral("sv_shortcut"), stored}});
        // A new controller reads the stored shortcut when constructed. The fixture's controller
        // never registered here, so attempts counts only this controller's calls.
        DictationController fresh(*bed->preferences, *service, hotkeys.get(), *paste,
                                  bed->programFolder());
        QCOMPARE(fresh.property("shortcutText").toString(), shown);
        QCOMPARE(fresh.status(), DictationStatus::initialFor(shown, false));
        fresh.registerShortcut();
        QCOMPARE(hotkeys->attempts.size(), 1);
        QCOMPARE(hotkeys->attempts[0].hidUsage, usage);
    }

    void aNewShortcutIsHeldBeforeTheOldGoes()
    {
        controller->registerShortcut();
        const HotkeySpec old = hotkeys->attempts[0];
        QSignalSpy changed(controller.get(), &DictationController::shortcutChanged);

        // An empty string means success. Both the new registration and the release of the old one
        // reach the service.
        QCOMPARE(controller->changeShortcut("Alt+Shift+J"), QString());
        QCOMPARE(hotkeys->attempts.size(), 2);
        const HotkeySpec fresh = hotkeys->attempts[1];
        // The usage expected for J, the same value that the refusal test marks as J.
        QCOMPARE(fresh.hidUsage, 0x0007000Du);
        QVERIFY(fresh.alt && fresh.shift && !fresh.control && !fresh.super);
        QCOMPARE(hotkeys->unregistered.size(), 1);
        QCOMPARE(hotkeys->unregistered[0].identifier, old.identifier);
        QCOMPARE(controller->registeredShortcut()->identifier, fresh.identifier);
        // The choice is stored in the form it was given. The display text puts spaces around each
        // plus sign.
        QCOMPARE(bed->preferences->getString("sv_shortcut"), std::optional<QString>("Alt+Shift+J"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(controller->property("shortcutText").toString(), "Alt + Shift + J");
        QCOMPARE(
            controller->status(),
            "Click in a chat box, then press Alt + Shift + J (or the mic). Press again to stop.");

        // The new combination answers; the same one again changes nothing.
        installAndRefresh();
        // Only the new combination's description is passed. The listening text then names the new
        // shortcut.
        hotkeys->handler(fresh);
        QCOMPARE(
            controller->status(),
            QStringLiteral(u"Listening… press Alt + Shift + J or the mic again when you finish."));
        // The same keys in another order count as the same combination, so no registration is
        // attempted.
        QCOMPARE(controller->changeShortcut("Shift+Alt+J"), QString());
        QCOMPARE(hotkeys->attempts.size(), 2);

        // Reset: Ctrl+Alt+K again, and nothing stored, as before any choice.
        QCOMPARE(controller->resetShortcut(), QString());
        // Reset registers the default again and removes the stored preference, rather than storing
        // the default text.
        QCOMPARE(hotkeys->attempts.size(), 3);
        QCOMPARE(hotkeys->attempts[2].hidUsage, 0x0007000Eu);
        QVERIFY(hotkeys->attempts[2].control && hotkeys->attempts[2].alt);
        QVERIFY(!bed->preferences->contains("sv_shortcut"));
        QCOMPARE(controller->status(), listening); // the recording runs on, with the new name
    }

    void aRefusedShortcutLeavesTheOldOne()
    {
        controller->registerShortcut();
        const QString intro = controller->status();
        // Only combinations whose key is J are refused. The existing Ctrl+Alt+K is not affected.
        hotkeys->refuseKey = 0x0007000D; // J
        QSignalSpy changed(controller.get(), &DictationController::shortcutChanged);
        QCOMPARE(controller->changeShortcut("Ctrl+Alt+J"),
                 "Ctrl + Alt + J is used by another program. Choose another shortcut; yours "
                 "stays.");
        // After a refused change the old registration stays active, nothing is stored, and no
        // shortcutChanged is emitted.
        QVERIFY(hotkeys->unregistered.isEmpty());
        QCOMPARE(hotkeys->registered, hotkeys->attempts[0].identifier);
        QVERIFY(!bed->preferences->contains("sv_shortcut"));
        QCOMPARE(controller->property("shortcutText").toString(), "Ctrl + Alt + K");
        QCOMPARE(controller->status(), intro);
        QCOMPARE(changed.size(), 0);

        // A combination with only Shift as modifier is rejected before any attempt to register it.
        QVERIFY(controller->changeShortcut("Shift+J").contains("cannot be a shortcut"));
        QCOMPARE(hotkeys->attempts.size(), 2);
    }

    void aChangeEndsAConflict()
    {
        hotkeys->refuse = true;
        controller->registerShortcut();
        QVERIFY(controller->property("shortcutTaken").toBool());
        hotkeys->refuse = false;
        // A successful change clears shortcutTaken and shows the introduction for the new
        // combination.
        QCOMPARE(controller->changeShortcut("Ctrl+9"), QString());
        QVERIFY(!controller->property("shortcutTaken").toBool());
        QCOMPARE(controller->status(),
                 "Click in a chat box, then press Ctrl + 9 (or the mic). Press again to stop.");
    }

    void holdToTalkRecordsWhileTheShortcutIsDown()
    {
        bed->control({{"transcript", "held"}});
        installAndRefresh();
        // Returns an empty string on success and stores the flag. The introduction then asks the
        // user to hold the key.
        QCOMPARE(controller->setHoldToTalk(true), QString());
        QCOMPARE(bed->preferences->getBool("sv_hold_to_talk"), true);
        QCOMPARE(controller->status(), "Click in a chat box, then hold Ctrl + Alt + K while you "
                                       "speak (or click the mic).");
        controller->registerShortcut();
        const HotkeySpec spec = *controller->registeredShortcut();
        QVERIFY(hotkeys->releaseHandler);

        hotkeys->handler(spec); // down: records
        QVERIFY(controller->isRecording());
        QCOMPARE(controller->status(), QStringLiteral(u"Listening… let go of Ctrl + Alt + K (or "
                                                      "click the mic) when you finish."));
        // In hold-to-talk mode the key-up handler stops the recording and starts the paste.
        hotkeys->releaseHandler(spec); // up: stops and pastes
        QTRY_COMPARE(controller->status(), "Pasted." + pastedTail);
        QCOMPARE(paste->calls, (QStringList{"restore", "paste:held"}));

        // Started with the mic, the release of a shortcut press does not end it; the press did.
        press();
        QVERIFY(controller->isRecording());
        // A recording started with the mic is not ended by a release. The next key-down stops it,
        // and the release after that finds nothing to stop.
        hotkeys->releaseHandler(spec);
        QVERIFY(controller->isRecording());
        hotkeys->handler(spec);
        QTRY_COMPARE(paste->calls.size(), 4);
        hotkeys->releaseHandler(spec);
        checkIdle();
    }

    void withoutHoldToTalkAReleaseDoesNothing()
    {
        installAndRefresh();
        controller->registerShortcut();
        const HotkeySpec spec = *controller->registeredShortcut();
        hotkeys->handler(spec);
        // With hold-to-talk off, key-up is ignored and the recording goes on. The preference is
        // also never written.
        hotkeys->releaseHandler(spec);
        QVERIFY(controller->isRecording());
        QCOMPARE(controller->status(), listening);
        QVERIFY(!bed->preferences->contains("sv_hold_to_talk"));
    }

    void recordedKeysAnswerTheCard()
    {
        const auto ctrlAlt = int(Qt::ControlModifier | Qt::AltModifier);
        // A modifier alone keeps the recorder waiting for a key. A key with Ctrl and Alt yields
        // the stored form of the shortcut. A key with no modifiers yields the error shown on the
        // card.
        QCOMPARE(controller->readShortcutKeys(Qt::Key_Control, ctrlAlt),
                 (QVariantMap{{"waiting", true}}));
        QCOMPARE(controller->readShortcutKeys(Qt::Key_J, ctrlAlt),
                 (QVariantMap{{"shortcut", "Ctrl+Alt+J"}}));
        QCOMPARE(controller->readShortcutKeys(Qt::Key_J, 0),
                 (QVariantMap{{"error", "Hold Ctrl, Alt or Super while you press the key."}}));
    }

    void aFailedReleaseKeepsTheShortcut()
    {
        controller->registerShortcut();
        hotkeys->failUnregister = true;
        // The service's exception passes out of releaseShortcut, and the registration is kept, so
        // it is not forgotten while still held.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, controller->releaseShortcut());
        QVERIFY(controller->registeredShortcut());
    }

    void withoutAHotkeyServiceTheMicIsOffered()
    {
        // With no hotkey service, registerShortcut shows the mic-only message and still reads the
        // engine flag, which becomes false rather than empty.
        DictationController alone(*bed->preferences, *service, nullptr, *paste,
                                  bed->programFolder());
        alone.registerShortcut();
        QCOMPARE(alone.status(), QStringLiteral("Global shortcuts are not available on this "
                                                "desktop. Click the mic instead."));
        QCOMPARE(alone.engineInstalled(), std::optional(false));
    }

    void theEngineFlagFollowsTheSelectedEngine()
    {
        QSignalSpy changed(controller.get(), &DictationController::engineInstalledChanged);
        controller->refreshEngineInstalled();
        QCOMPARE(controller->engineInstalled(), std::optional(false));
        bed->installModel(SpeechEngine::english());
        controller->refreshEngineInstalled();
        QCOMPARE(controller->property("engineInstalled"), QVariant(true));
        QCOMPARE(controller->property("engineKnown"), QVariant(true));
        // Bangla text calls for the Bangla engine, which is missing.
        bed->setLanguages("bn-BD", "bn");
        controller->refreshEngineInstalled();
        QCOMPARE(controller->engineInstalled(), std::optional(false));
        // Three emissions: empty to false, false to true after the English model appears, then
        // true to false when Bangla output selects the missing Bangla engine.
        QCOMPARE(changed.size(), 3);
        // A failed check leaves the flag as it was.
        QFile blocker(bed->path("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        // Pointing the data home at a file makes the check fail, and the flag keeps its last
        // value.
        qputenv("XDG_DATA_HOME", QFile::encodeName(bed->path("blocker")));
        controller->refreshEngineInstalled();
        QCOMPARE(controller->engineInstalled(), std::optional(false));
    }

    void compactModeIsAFlagTheWindowChromeFollows()
    {
        QSignalSpy changed(controller.get(), &DictationController::compactChanged);
        controller->setCompact(true);
        // Setting the same value again emits nothing, so two calls with true give one signal.
        controller->setCompact(true);
        QVERIFY(controller->isCompact());
        QCOMPARE(changed.size(), 1);
        controller->setCompact(false);
        QVERIFY(!controller->isCompact());
        QCOMPARE(changed.size(), 2);

        // The given reason is placed after a fixed prefix in the status.
        controller->reportWindowFailure(QStringLiteral("the window is gone."));
        QCOMPARE(controller->status(),
                 QStringLiteral("The window could not be changed: the window is gone."));
    }

    void downloadReportsProgressAndOutcome_data()
    {
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("installed");
        QTest::newRow("model arrives") << 200 << "Speech engine ready." << true;
        QTest::newRow("not found")
            << 404 << "Download failed: Exception: Download failed (404)" << false;
    }
    void downloadReportsProgressAndOutcome()
    {
        QFETCH(int, httpStatus);
        QFETCH(QString, status);
        QFETCH(bool, installed);
        OneFileServer server;
        server.status = httpStatus;
        server.size = 2'000'000;
        // Sends the English model download to the local server for this test only.
        qputenv("SORVANI_TEST_ENGLISH_MODEL_URL", server.url());
        QList<QVariant> progress;
        connect(controller.get(), &DictationController::downloadProgressChanged, this, [&] {
            // A null entry while no download runs, else the fraction the card shows.
            progress << (controller->property("downloading").toBool()
                             ? controller->property("downloadFraction")
                             : QVariant());
        });

        controller->downloadEngine();
        // The first emission happens during the call and reports a fraction of 0.0.
        QCOMPARE(progress.value(0), QVariant(0.0));
        // A second call while a download runs starts no further download.
        controller->downloadEngine(); // a second press while it runs starts nothing
        // A null entry means the download has stopped, whatever its outcome.
        QTRY_VERIFY_WITH_TIMEOUT(progress.last().isNull(), 10000);

        QCOMPARE(controller->status(), status);
        QCOMPARE(controller->engineInstalled(), std::optional(installed));
        QCOMPARE(QFile::exists(modelFile(SpeechEngine::english())), installed);
        if (installed) {
            // A successful 2 MB download gives several steps. The entry before the final null
            // reports 1.0.
            QVERIFY(progress.size() > 3);
            QCOMPARE(progress[progress.size() - 2].toDouble(), 1.0);
        }
    }

    // A server that stops sending would keep the progress bar up for good: Cancel ends the
    // download, removes the partial file and brings the download button back.
    void cancelEndsAStalledDownload()
    {
        OneFileServer server;
        server.size = 2'000'000;
        // The server stops after 1.2 MB of the 2 MB it announced, so the client waits
        // indefinitely.
        server.stallAfter = 1'200'000;
        qputenv("SORVANI_TEST_ENGLISH_MODEL_URL", server.url());
        const QString partial = modelFile(SpeechEngine::english()) + QStringLiteral(".part");

        controller->downloadEngine();
        QVERIFY(controller->property("downloading").toBool());
        // Waits until every sent byte is in the partial file, so the cancel lands in the middle of
        // the download.
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(partial).size(), qint64(1'200'000), 20000);
        controller->cancelDownload();
        // The cancel may finish asynchronously, so the test polls for the end of the download.
        QTRY_VERIFY_WITH_TIMEOUT(!controller->property("downloading").toBool(), 10000);

        QCOMPARE(controller->status(),
                 QStringLiteral("Download cancelled. Press Download to start again."));
        QVERIFY(!QFile::exists(partial));
        QVERIFY(!QFile::exists(modelFile(SpeechEngine::english())));
        QCOMPARE(controller->engineInstalled(), std::optional(false));
        // A cancel when no download runs leaves the status unchanged.
        controller->cancelDownload(); // nothing runs any more: nothing happens
        QCOMPARE(controller->status(),
                 QStringLiteral("Download cancelled. Press Download to start again."));
    }
};

// Creates a QCoreApplication, whose event loop serves the timers, sockets and child processes
// these tests wait on.
QTEST_GUILESS_MAIN(TestDictationController)
#include "tst_dictationcontroller.moc"
