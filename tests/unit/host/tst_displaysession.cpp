// Which display the program runs on, and what it says about it: X11 sessions quietly; Wayland
// sessions through XWayland with a notice; no X display at all ends the run with a notice.
#include "displaysession.h"

#include <QTest>

using namespace sorvani::host;

class TestDisplaySession : public QObject {
    Q_OBJECT

private slots:
    // Each row gives an environment as NAME=value strings, the platform the check must force
    // (empty for none), a fragment the notice must contain (empty meaning no notice at all), and
    // whether the run must stop.
    void decides_data()
    {
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("fatal");

        const QString xwayland = QStringLiteral("running through XWayland");
        const QString unsupported = QStringLiteral("Wayland sessions are not supported yet");
        QTest::newRow("x11 session") << QStringList{"XDG_SESSION_TYPE=x11", "DISPLAY=:0"}
                                     << QByteArray() << QString() << false;
        QTest::newRow("x11 without session type")
            << QStringList{"DISPLAY=:1"} << QByteArray() << QString() << false;
        // When XWayland is reachable the check forces the xcb platform, whether the Wayland
        // session shows through XDG_SESSION_TYPE or only through WAYLAND_DISPLAY.
        QTest::newRow("wayland session with xwayland")
            << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
            << QByteArray("xcb") << xwayland << false;
        QTest::newRow("wayland display only, with xwayland")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << QByteArray("xcb")
            << xwayland << false;
        // QT_QPA_PLATFORM=xcb already selects xcb, so no platform is forced, but the XWayland
        // notice is still expected.
        QTest::newRow("wayland session, xcb chosen by the user")
            << QStringList{"XDG_SESSION_TYPE=wayland", "DISPLAY=:0", "QT_QPA_PLATFORM=xcb"}
            << QByteArray() << xwayland << false;
        // An explicit Wayland request is not fatal and forces nothing; the notice names the
        // variable instead.
        QTest::newRow("wayland asked for explicitly")
            << QStringList{"XDG_SESSION_TYPE=wayland", "DISPLAY=:0", "QT_QPA_PLATFORM=wayland"}
            << QByteArray() << QStringLiteral("QT_QPA_PLATFORM asks for Wayland") << false;
        QTest::newRow("wayland without any x display")
            << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-0"} << QByteArray()
            << unsupported << true;
        QTest::newRow("no display at all")
            << QStringList{} << QByteArray() << QStringLiteral("DISPLAY is not set") << true;
        // Offscreen wins even in a Wayland session with no DISPLAY: no notice and no stop.
        QTest::newRow("offscreen chosen on purpose")
            << QStringList{"QT_QPA_PLATFORM=offscreen", "XDG_SESSION_TYPE=wayland"} << QByteArray()
            << QString() << false;
    }

    void decides()
    {
        QFETCH(QStringList, variables);
        QFETCH(QByteArray, platform);
        QFETCH(QString, notice);
        QFETCH(bool, fatal);

        QProcessEnvironment environment;
        for (const QString& variable : variables)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        const DisplaySessionCheck check = checkDisplaySession(environment);
        QCOMPARE(check.platform, platform);
        QCOMPARE(check.fatal, fatal);
        // An empty expected notice demands a strictly empty notice; otherwise only the fragment is
        // required, so the wording around it may change.
        if (notice.isEmpty())
            QVERIFY2(check.notice.isEmpty(), qPrintable(check.notice));
        else
            QVERIFY2(check.notice.contains(notice), qPrintable(check.notice));
    }
};

QTEST_GUILESS_MAIN(TestDisplaySession)
#include "tst_displaysession.moc"
