/*
 * Drives the sorvani-text command-line tool as a separate process, writing bytes to its standard
 * input and checking its exit code, standard output and standard error. runTool starts the program
 * at the path given by SORVANI_TEXT_TOOL. The slots cover the banglish command, the shape command
 * with and without a corrections file, usage errors and an unreadable file. Corrections files go
 * into a temporary directory owned by the test object, one per data row.
 */
#include "shapetranscript.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace sorvani::text;

using namespace Qt::StringLiterals;

namespace {

// Outcome of one run. exitCode stays -1 when the tool did not start, did not finish in time or
// crashed, so any check against 0, 1 or 2 fails.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run runTool(const QStringList& arguments, const QByteArray& input)
{
    QProcess tool;
    tool.start(QStringLiteral(SORVANI_TEXT_TOOL), arguments);
    Run run;
    // Returning here leaves the output empty and exitCode at -1.
    if (!tool.waitForStarted())
        return run;
    tool.write(input);
    // Closing standard input gives the tool end of input after the written bytes.
    tool.closeWriteChannel();
    // Waits up to 30000 ms; a crash is treated like a timeout.
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = tool.exitCode();
    run.out = tool.readAllStandardOutput();
    run.err = tool.readAllStandardError();
    return run;
}

} // namespace

// The command-line interface that other tools drive.
class TestSorvaniText : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void banglishLineByLine_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");
        // Each input line is transliterated on its own and keeps its own ending. Latin lines pass
        // through, a missing final line feed is added, CRLF and empty lines are kept, and invalid
        // UTF-8 becomes U+FFFD.
        QTest::newRow("bangla, english and mixed lines")
            << u"আমি আসছি, পাঁচ মিনিট লাগবে।\nHello there\nami ভালো আছি\n"_s.toUtf8()
            << QByteArray("ami aschi, pach minit lagbe.\nHello there\nami bhalo achi\n");
        QTest::newRow("last line without line feed")
            << u"তোমার বই"_s.toUtf8() << QByteArray("tomar boi\n");
        QTest::newRow("empty lines and CRLF kept")
            << u"\nকলম\r\n\n"_s.toUtf8() << QByteArray("\nkolom\r\n\n");
        QTest::newRow("no input") << QByteArray() << QByteArray();
        QTest::newRow("invalid UTF-8 becomes a replacement character")
            << QByteArray("\xff ok\n") << u"\uFFFD ok\n"_s.toUtf8();
    }
    void banglishLineByLine()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        const Run run = runTool({u"banglish"_s}, input);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, output);
        QVERIFY(run.err.isEmpty());
    }

    void shapesOneTranscript_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("corrections"); // empty: no --corrections option
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");
        // Shape output is the shaped text on one line followed by a line holding the note, which
        // is empty when there is none.
        const QByteArray note = englishToBanglaNote.toUtf8();

        // The dot in the a.b pair is literal, so a.b becomes x while acb stays.
        QTest::newRow("bangla with corrections, no note")
            << QStringList{"--output", "bn", "--spoken", "bn-BD"}
            << u"হার\tনাহার\na.b\tx"_s.toUtf8() << u" হার নাহার\n\nহারে a.b acb\n"_s.toUtf8()
            << u"নাহার নাহার হারে x acb\n\n"_s.toUtf8();
        QTest::newRow("english speech for bangla gives the note")
            << QStringList{"--spoken", "en-US", "--output", "bn"} << QByteArray()
            << QByteArray("I live in\nmirpur.\n") << "I live in mirpur.\n" + note + "\n";
        // This row names the corrections file itself through the FILE placeholder, and the file
        // uses CRLF line ends.
        QTest::newRow("banglish from bengali")
            << QStringList{"--output", "banglish", "--spoken", "en-US", "--corrections", "FILE"}
            << QByteArray("aschi\tashchi\r\n") << u"আমি আসছি"_s.toUtf8()
            << QByteArray("ami ashchi\n\n");
        QTest::newRow("empty transcript") << QStringList{"--output", "en", "--spoken", "bn-BD"}
                                          << QByteArray() << QByteArray("\n") << QByteArray("\n\n");
    }
    void shapesOneTranscript()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, corrections);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        // Each row's file is named after its data tag, so rows do not share files in the
        // directory.
        const QString file = dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
        if (!corrections.isEmpty()) {
            QFile stored(file);
            QVERIFY(stored.open(QIODevice::WriteOnly));
            stored.write(corrections);
            // Rows that already pass --corrections keep it as given; the others get the option
            // appended.
            if (!arguments.contains("--corrections"))
                arguments << "--corrections"
                          << "FILE";
        }
        // The placeholder becomes the real path; rows without FILE are unchanged.
        arguments.replaceInStrings(u"FILE"_s, file);
        const Run run = runTool(QStringList{u"shape"_s} + arguments, input);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, output);
    }

    void badUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Each malformed command line, whether the command is missing or misspelt or an option is
        // missing, unknown or repeated, must exit with 2, write nothing to standard output and
        // start standard error with the usage line.
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("unknown command") << QStringList{"banglis"};
        QTest::newRow("banglish with an argument") << QStringList{"banglish", "x"};
        QTest::newRow("shape without spoken") << QStringList{"shape", "--output", "en"};
        QTest::newRow("shape option without value")
            << QStringList{"shape", "--output", "en", "--spoken"};
        QTest::newRow("shape unknown option")
            << QStringList{"shape", "--output", "en", "--spoken", "en-US", "--x", "y"};
        QTest::newRow("shape option twice")
            << QStringList{"shape", "--output", "en", "--output", "bn", "--spoken", "bn-BD"};
    }
    void badUsage()
    {
        QFETCH(QStringList, arguments);
        const Run run = runTool(arguments, "ami\n");
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.startsWith("usage: sorvani-text"), run.err.constData());
    }

    void unreadableCorrectionsFile()
    {
        // The file is never created, so the tool must exit with 1 and name the path on standard
        // error.
        const QString missing = dir.filePath(u"missing"_s);
        const Run run = runTool(
            {"shape", "--output", "en", "--spoken", "bn-BD", "--corrections", missing}, "ok");
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.contains(missing.toUtf8()), run.err.constData());
    }
};

QTEST_GUILESS_MAIN(TestSorvaniText)
#include "tst_sorvanitext.moc"
