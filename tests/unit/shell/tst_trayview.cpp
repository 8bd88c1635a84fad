#include "trayview.h"

#include <QTest>

using namespace sorvani::shell;
using Phase = sorvani::dictation::DictationController::Phase;

Q_DECLARE_METATYPE(TrayLook)

namespace {

// The menu as one line per entry: "text [enabled|disabled] [checked]".
QStringList describe(const TrayView& view)
{
    QStringList lines;
    for (const auto& entry : view.menu) {
        QString line = entry.identifier + QLatin1Char(':') + entry.text +
                       (entry.enabled ? QStringLiteral(" on") : QStringLiteral(" off"));
        if (entry.checkable)
            line += entry.checked ? QStringLiteral(" checked") : QStringLiteral(" unchecked");
        lines << line;
    }
    return lines;
}

} // namespace

class TestTrayView : public QObject {
    Q_OBJECT
private slots:
    void view_data()
    {
        QTest::addColumn<int>("phase");
        QTest::addColumn<bool>("atHome");
        QTest::addColumn<bool>("floating");
        QTest::addColumn<TrayLook>("look");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QStringList>("menu");

        QTest::newRow("idle at home")
            << int(Phase::Idle) << true << false << TrayLook::Idle << "Sorvani: ready to dictate"
            << QStringList{"dictation:Start dictation on", "floating-mic:Floating mic on unchecked",
                           "show:Show Sorvani on", "quit:Quit on"};
        QTest::newRow("listening, floating mic open")
            << int(Phase::Listening) << true << true << TrayLook::Listening
            << QString::fromUtf8("Sorvani: listening…")
            << QStringList{"dictation:Stop dictation on", "floating-mic:Floating mic on checked",
                           "show:Show Sorvani on", "quit:Quit on"};
        // Another press is ignored while whisper-cli runs; the menu must not offer one.
        QTest::newRow("converting")
            << int(Phase::Converting) << true << false << TrayLook::Converting
            << QString::fromUtf8("Sorvani: converting…")
            << QStringList{"dictation:Start dictation off",
                           "floating-mic:Floating mic on unchecked", "show:Show Sorvani on",
                           "quit:Quit on"};
        // Login and new-account screens: no mic there, so none from the tray either; the
        // window and quitting stay reachable.
        QTest::newRow("login screen")
            << int(Phase::Idle) << false << false << TrayLook::Idle << "Sorvani: ready to dictate"
            << QStringList{"dictation:Start dictation off",
                           "floating-mic:Floating mic off unchecked", "show:Show Sorvani on",
                           "quit:Quit on"};
        // A recording left running while the user logged out can still be stopped nowhere
        // else than the home screen; the tray follows the window.
        QTest::newRow("listening away from home")
            << int(Phase::Listening) << false << false << TrayLook::Listening
            << QString::fromUtf8("Sorvani: listening…")
            << QStringList{"dictation:Stop dictation off",
                           "floating-mic:Floating mic off unchecked", "show:Show Sorvani on",
                           "quit:Quit on"};
    }
    void view()
    {
        QFETCH(int, phase);
        QFETCH(bool, atHome);
        QFETCH(bool, floating);
        QFETCH(TrayLook, look);
        QFETCH(QString, toolTip);
        QFETCH(QStringList, menu);

        const TrayView view = trayView({Phase(phase), atHome, floating});
        QCOMPARE(view.look, look);
        QCOMPARE(view.toolTip, toolTip);
        QCOMPARE(describe(view), menu);
    }
};

QTEST_GUILESS_MAIN(TestTrayView)
#include "tst_trayview.moc"
