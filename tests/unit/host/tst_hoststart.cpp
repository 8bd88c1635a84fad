// The program's start-up rules without a window: which arguments the application gets, how
// the start rectangle scales with the display's DPI, and where the application library is.
#include "applibrary.h"
#include "entryarguments.h"
#include "windowrect.h"

#include <QTest>

using namespace sorvani::host;

// Registering WindowRect with the meta-type system lets it be a QTest column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(WindowRect)

class TestHostStart : public QObject {
    Q_OBJECT

private slots:
    void decodesArguments_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("english") << QByteArray("hello") << QStringLiteral("hello");
        QTest::newRow("bangla") << QByteArray("বাংলা") << QStringLiteral("বাংলা");
        QTest::newRow("mixed") << QByteArray("আমার নাম Sorvani")
                               << QStringLiteral("আমার নাম Sorvani");
        QTest::newRow("empty") << QByteArray("") << QString();
        // Every malformed byte sequence, like the empty input, must give an empty QString and not
        // a string with replacement characters.
        QTest::newRow("not utf-8") << QByteArray("ab\xff") << QString();
        QTest::newRow("cut bangla character") << QByteArray("\xe0\xa6") << QString();
        QTest::newRow("overlong encoding") << QByteArray("\xc0\xaf") << QString();
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << QString();
    }

    void decodesArguments()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QCOMPARE(argumentFromUtf8(bytes.constData()), expected);
    }

    void skipsOnlyTheProgramPath()
    {
        QByteArray program("/opt/sorvani/sorvani"), a("-platform"), b("offscreen"), c("\xff"),
            d("শেষ");
        // argv ends with nullptr as it does in a real main, and argc 5 counts the program path
        // plus four arguments.
        char* argv[] = {program.data(), a.data(), b.data(), c.data(), d.data(), nullptr};
        // Only index 0 is skipped. Qt-style flags such as -platform are passed on unchanged, and
        // the undecodable argument becomes an empty string in its own place, so the later
        // arguments keep their positions.
        QCOMPARE(entryArguments(5, argv),
                 QStringList({"-platform", "offscreen", QString(), QStringLiteral("শেষ")}));
        // An argc of 1 holds only the program path and gives an empty list.
        QCOMPARE(entryArguments(1, argv), QStringList());
    }

    void startsMinimisedOnlyWhenAsked_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("minimised");
        QTest::newRow("none") << QStringList() << false;
        QTest::newRow("the start-up entry's") << QStringList{"--minimized"} << true;
        QTest::newRow("among others") << QStringList{"বাংলা", "--minimized", "x"} << true;
        // Matching is of the whole argument and is case-sensitive, so a suffix or upper case does
        // not count.
        QTest::newRow("only exactly") << QStringList{"--minimized=no", "--MINIMIZED"} << false;
        QTest::newRow("an argument's text") << QStringList{"say --minimized"} << false;
    }

    void startsMinimisedOnlyWhenAsked()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, minimised);
        QCOMPARE(startsMinimised(arguments), minimised);
    }

    void scalesForDpi_data()
    {
        QTest::addColumn<unsigned>("dpi");
        QTest::addColumn<WindowRect>("expected");
        // The expectations follow a factor of dpi / 96 with every product truncated toward zero.
        // At 106 DPI the factor is about 1.104, so 480 becomes exactly 530 and 860 becomes 949.58,
        // then 949.
        QTest::newRow("100 % (96 DPI)") << 96u << WindowRect{10, 10, 480, 860};
        QTest::newRow("125 % (120 DPI): 12.5 truncated") << 120u << WindowRect{12, 12, 600, 1075};
        QTest::newRow("150 % (144 DPI)") << 144u << WindowRect{15, 15, 720, 1290};
        QTest::newRow("175 % (168 DPI)") << 168u << WindowRect{17, 17, 840, 1505};
        QTest::newRow("200 % (192 DPI)") << 192u << WindowRect{20, 20, 960, 1720};
        QTest::newRow("110 % (106 DPI): all truncated") << 106u << WindowRect{11, 11, 530, 949};
    }

    void scalesForDpi()
    {
        QFETCH(unsigned, dpi);
        QFETCH(WindowRect, expected);
        // StartWindowRect is the rectangle at 96 DPI, {10, 10, 480, 860}, as the first row shows.
        const WindowRect got = scaleWindowRect(StartWindowRect, scaleForDpi(dpi));
        QVERIFY2(got == expected, qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                 .arg(got.x)
                                                 .arg(got.y)
                                                 .arg(got.width)
                                                 .arg(got.height)));
    }

    // A device-pixel ratio such as 1.15 gives 860 * 1.15 = 988.999... in binary floating point;
    // the window is still 989 pixels tall.
    void keepsWholeProductsWhole()
    {
        const WindowRect got = scaleWindowRect(StartWindowRect, 1.15);
        // The neighbouring values show the other side of the rule: 480 * 1.15 = 552 is whole and
        // kept, while 10 * 1.15 = 11.5 is still truncated to 11.
        QCOMPARE(got.height, 989);
        QCOMPARE(got.width, 552);
        QCOMPARE(got.x, 11);
    }

    void findsTheLibraryBesideTheProgram()
    {
#ifdef Q_OS_WIN
        // The path is the given folder plus data/app with the platform's library suffix, and it is
        // written with forward slashes on Windows too.
        QCOMPARE(appLibraryPath(QStringLiteral("C:/Sorvani")),
                 QStringLiteral("C:/Sorvani/data/app.dll"));
#else
        QCOMPARE(appLibraryPath(QStringLiteral("/opt/sorvani")),
                 QStringLiteral("/opt/sorvani/data/app.so"));
#endif
    }
};

QTEST_GUILESS_MAIN(TestHostStart)
#include "tst_hoststart.moc"
