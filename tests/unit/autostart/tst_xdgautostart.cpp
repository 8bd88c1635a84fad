// The session's start-up entry: Exec quoting that a launcher undoes to exactly the program's
// path (spaces, quotes, dollar signs, backslashes, percent signs, Bangla), values written by
// other tools read as a launcher reads them, the folder the environment names, and the entry
// written, recognised as this program's, switched off by other tools and removed again.
#include "linux/desktopentry.h"
#include "linux/xdgautostart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace sorvani::services;
namespace entry = sorvani::services::desktopentry;

namespace {

// Creates or truncates the file and writes the bytes. The QVERIFY returns only from this helper,
// so a failed open marks the test failed while the caller goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestXdgAutostart : public QObject {
    Q_OBJECT

private slots:
    // The rows are C++ literals, so a path backslash is four backslashes in the file: the file's
    // string escapes halve them to two, and the Exec quoting halves those to one. Dollar, double
    // quote and backtick get two. A space or a single quote only needs the surrounding quotes. Tab
    // and newline become two-character escapes, and percent is doubled so that it is not read as a
    // field code.
    void quotesExecArguments_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("written"); // as it stands in the file
        QTest::newRow("plain") << "/usr/bin/sorvani"
                               << "/usr/bin/sorvani";
        QTest::newRow("space") << "/home/a b/sorvani"
                               << "\"/home/a b/sorvani\"";
        QTest::newRow("backslash takes four") << "/x\\y"
                                              << "\"/x\\\\\\\\y\"";
        QTest::newRow("dollar") << "/x$HOME"
                                << "\"/x\\\\$HOME\"";
        QTest::newRow("double quote") << "/x\"y"
                                      << "\"/x\\\\\"y\"";
        QTest::newRow("backtick") << "/x`y"
                                  << "\"/x\\\\`y\"";
        QTest::newRow("single quote and semicolon") << "/it's;x"
                                                    << "\"/it's;x\"";
        QTest::newRow("percent, unquoted") << "/100%"
                                           << "/100%%";
        QTest::newRow("percent, quoted") << "/a b%U"
                                         << "\"/a b%%U\"";
        QTest::newRow("tab and newline") << "/a\tb\nc"
                                         << "\"/a\\tb\\nc\"";
        QTest::newRow("bangla") << "/home/রহিম/আমার ফাইল/sorvani"
                                << "\"/home/রহিম/আমার ফাইল/sorvani\"";
        // An empty argument is written as a pair of quotes, so reading gives it back instead of
        // dropping it.
        QTest::newRow("empty") << ""
                               << "\"\"";
    }

    // Round trip: the value must be the quoted path, one space and the plain option, and reading
    // it back must give exactly both arguments again.
    void quotesExecArguments()
    {
        QFETCH(QString, argument);
        QFETCH(QString, written);
        const std::optional<QString> value = entry::execValue({argument, "--minimized"});
        QVERIFY(value);
        QCOMPARE(*value, written + " --minimized");
        QCOMPARE(entry::execArguments(*value), QStringList({argument, "--minimized"}));
    }

    // A control character has no written form in an entry, so no Exec value and no entry come out
    // for such a path.
    void refusesWhatNoEntryCarries()
    {
        QVERIFY(!entry::execValue({QStringLiteral("/a\x01z")}));
        QVERIFY(!entry::autostartEntry(QStringLiteral("/a\x7fz")));
    }

    // Runs of spaces separate arguments and are dropped, and quotes may join parts of one word. A
    // single backslash before a quote is accepted. The \s escape is a space inside quotes but a
    // separator outside them, so a leading one only splits. A field code, an open quote or a
    // trailing backslash makes the whole value unreadable.
    void readsValuesOfOtherTools_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("valid");
        QTest::newRow("unquoted") << "/opt/sorvani/sorvani --minimized"
                                  << QStringList{"/opt/sorvani/sorvani", "--minimized"} << true;
        QTest::newRow("extra spaces") << "  sorvani   x " << QStringList{"sorvani", "x"} << true;
        QTest::newRow("quote inside a word") << "/a\" b\"/c" << QStringList{"/a b/c"} << true;
        QTest::newRow("single backslash escape") << "\"/x\\\"y\"" << QStringList{"/x\"y"} << true;
        QTest::newRow("space escape, quoted") << "\"\\s/x\"" << QStringList{" /x"} << true;
        QTest::newRow("space escape splits") << "\\s/x" << QStringList{"/x"} << true;
        QTest::newRow("field code") << "sorvani %U" << QStringList() << false;
        QTest::newRow("unclosed quote") << "\"/a b/sorvani" << QStringList() << false;
        QTest::newRow("dangling escape") << "sorvani \\" << QStringList() << false;
    }

    void readsValuesOfOtherTools()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, arguments);
        QFETCH(bool, valid);
        const std::optional<QStringList> read = entry::execArguments(value);
        QCOMPARE(read.has_value(), valid);
        if (valid)
            QCOMPARE(*read, arguments);
    }

    // Only keys under the Desktop Entry group count; the comment and the groups before and after
    // it are skipped. CRLF endings and the spaces around the equals sign are trimmed, and x=y
    // survives because only the first equals sign splits. Hidden lies in an action group, so it is
    // not found.
    void readsKeysOfTheEntryGroupOnly()
    {
        const QString text = "# Exec=/commented\n[Other]\nExec=/other\n[Desktop Entry]\r\n"
                             "Name=Sorvani\r\nExec = /usr/bin/sorvani x=y \r\n[Desktop Action a]\n"
                             "Hidden=true\n";
        QCOMPARE(entry::entryValue(text, "Exec"), QString("/usr/bin/sorvani x=y"));
        QCOMPARE(entry::entryValue(text, "Hidden"), std::nullopt);
    }

    // An empty or relative XDG_CONFIG_HOME falls back to .config under the home folder given as
    // the second argument. An absolute one is used without its trailing slash doubling.
    void findsTheFolder_data()
    {
        QTest::addColumn<QString>("xdgConfigHome");
        QTest::addColumn<QString>("folder");
        QTest::newRow("unset") << ""
                               << "/home/rahim/.config/autostart";
        QTest::newRow("absolute") << "/srv/conf/"
                                  << "/srv/conf/autostart";
        QTest::newRow("relative is ignored") << "conf"
                                             << "/home/rahim/.config/autostart";
    }

    void findsTheFolder()
    {
        QFETCH(QString, xdgConfigHome);
        QFETCH(QString, folder);
        QCOMPARE(entry::autostartFolder(xdgConfigHome, "/home/rahim"), folder);
    }

    void writesRecognisesAndRemovesTheEntry()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A dollar sign, a single quote, a backslash, a percent sign and Bangla in a real path put
        // the Exec quoting through a written file.
        const QString programFolder = dir.filePath("Sorvani $HOME's \\ 100% আমার");
        QVERIFY(QDir().mkpath(programFolder));
        const QString program = programFolder + "/sorvani";
        writeFile(program, "#!/bin/sh\n");
        const QString folder = dir.filePath("config/autostart"); // not there yet

        XdgAutostart autostart(program, folder);
        QVERIFY(!autostart.isEnabled());
        // Turning it off while no entry exists must not throw.
        autostart.setEnabled(false); // nothing to remove is fine
        autostart.setEnabled(true);
        QVERIFY(autostart.isEnabled());

        QFile written(autostart.entryPath());
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(written.readAll());
        written.close();
        // The Exec value is read back as a launcher reads it and must give exactly the program
        // path and the option.
        const auto exec = entry::entryValue(text, "Exec");
        QVERIFY(exec);
        QCOMPARE(entry::execArguments(*exec), QStringList({program, "--minimized"}));

        // The same file under another path spelling is the same program; another is not, and
        // turning it off leaves this program's entry alone.
        QVERIFY(XdgAutostart(programFolder + "/./sorvani", folder).isEnabled());
        XdgAutostart other(dir.filePath("other/sorvani"), folder);
        QVERIFY(!other.isEnabled());
        // Switching off another program's entry in the same folder must not remove this program's
        // entry.
        other.setEnabled(false);
        QVERIFY(QFile::exists(autostart.entryPath()));

        // Switched off by the desktop's own settings: not enabled, though it is ours.
        for (const char* off : {"Hidden=true\n", "X-GNOME-Autostart-enabled=false\n"}) {
            // Swaps the entry's enabled line for one off-switch at a time. If the written text
            // lacked that line, the replacement would change nothing and the check below would
            // fail; the off text names the failing case.
            writeFile(autostart.entryPath(),
                      text.toUtf8().replace("X-GNOME-Autostart-enabled=true\n", off));
            QVERIFY2(!autostart.isEnabled(), off);
        }

        autostart.setEnabled(false);
        QVERIFY(!QFile::exists(autostart.entryPath()));
        QVERIFY(!autostart.isEnabled());
    }

    void failsWithAMessageWhenTheFolderCannotBeMade()
    {
        QTemporaryDir dir;
        const QString program = dir.filePath("sorvani");
        writeFile(program, "x");
        // A plain file stands where the config folder must go, so creating config/autostart fails.
        writeFile(dir.filePath("config"), "a file where the folder should be");
        XdgAutostart autostart(program, dir.filePath("config/autostart"));
        // The failure reaches the caller as std::runtime_error, and no entry is left enabled.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, autostart.setEnabled(true));
        QVERIFY(!autostart.isEnabled());
    }
};

QTEST_GUILESS_MAIN(TestXdgAutostart)
#include "tst_xdgautostart.moc"
