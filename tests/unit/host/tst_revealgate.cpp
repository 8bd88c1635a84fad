// The gate in front of the window-manager service: show and focus asked for before the
// program opens it are kept and then carried out in order; everything else passes at once.
#include "revealgate.h"

#include <QStringList>
#include <QTest>

using namespace sorvani::host;
using namespace sorvani::services;

namespace {

// Each call that changes the window is recorded by name, with its arguments where it takes any.
// The queries return fixed values so the tests can tell that answers come from this service.
class RecordingWindowManager final : public WindowManager {
public:
    explicit RecordingWindowManager(QStringList& calls) : m_calls(calls) {}

    void initialise() override { m_calls << "initialise"; }
    void waitUntilReadyToShow() override { m_calls << "waitUntilReadyToShow"; }
    void hideSystemTitleBar() override { m_calls << "hideSystemTitleBar"; }
    bool isFullScreen() const override { return false; }
    void leaveFullScreen() override { m_calls << "leaveFullScreen"; }
    bool isMaximized() const override { return true; }
    void maximize() override { m_calls << "maximize"; }
    void unmaximize() override { m_calls << "unmaximize"; }
    bool isMinimized() const override { return false; }
    void restore() override { m_calls << "restore"; }
    void minimize() override { m_calls << "minimize"; }
    QSize size() const override { return {480, 760}; }
    QPoint position() const override { return {12, 34}; }
    void setSize(QSize size) override
    {
        m_calls << QStringLiteral("setSize %1x%2").arg(size.width()).arg(size.height());
    }
    void setPosition(QPoint p) override
    {
        m_calls << QStringLiteral("setPosition %1,%2").arg(p.x()).arg(p.y());
    }
    void setMinimumSize(QSize) override { m_calls << "setMinimumSize"; }
    void setTitle(const QString& title) override { m_calls << "setTitle " + title; }
    void show() override { m_calls << "show"; }
    void focus() override { m_calls << "focus"; }
    void setAlwaysOnTop(bool) override { m_calls << "setAlwaysOnTop"; }
    void startDragging() override { m_calls << "startDragging"; }
    void destroy() override { m_calls << "destroy"; }

private:
    // The fake holds a reference to a list owned by the test. Each test declares its list before
    // the gate, so the list outlives the fake that the gate owns and destroys.
    QStringList& m_calls;
};

} // namespace

class TestRevealGate : public QObject {
    Q_OBJECT

private slots:
    void keepsShowAndFocusUntilOpened()
    {
        QStringList calls;
        // The gate takes ownership of the service through the unique_ptr and forwards calls to it.
        RevealGate gate(std::make_unique<RecordingWindowManager>(calls));
        // Counts runs of the callback given to open, which shows the window through the program
        // itself.
        int hostShows = 0;

        // The start-up's order: prepare, show, focus; only the preparation goes through.
        gate.initialise();
        gate.hideSystemTitleBar();
        gate.setSize({480, 760});
        gate.setPosition({720, 160});
        gate.show();
        gate.setMinimumSize({380, 560});
        gate.setTitle(QStringLiteral("Sorvani"));
        gate.focus();
        QCOMPARE(calls, QStringList({"initialise", "hideSystemTitleBar", "setSize 480x760",
                                     "setPosition 720,160", "setMinimumSize", "setTitle Sorvani"}));
        QVERIFY(!gate.isOpen());

        calls.clear();
        gate.open([&hostShows] { ++hostShows; });
        // The kept show and focus are replayed in the order they were asked for. Since the
        // application asked to show the window, the program's own show is not run.
        QCOMPARE(calls, QStringList({"show", "focus"}));
        QCOMPARE(hostShows, 0);
        QVERIFY(gate.isOpen());

        // Open: nothing is kept any more, and opening again does nothing.
        calls.clear();
        // Once the gate is open, calls reach the service directly and in the order made.
        gate.focus();
        gate.show();
        // A second open neither replays anything nor runs the callback.
        gate.open([&hostShows] { ++hostShows; });
        QCOMPARE(calls, QStringList({"focus", "show"}));
        QCOMPARE(hostShows, 0);
    }

    void showsThroughTheProgramWhenTheApplicationDidNotAsk()
    {
        QStringList calls;
        RevealGate gate(std::make_unique<RecordingWindowManager>(calls));
        int hostShows = 0;
        gate.focus();
        // Only focus was kept: open runs the program's show once and replays focus, and no show
        // call reaches the service.
        gate.open([&hostShows] { ++hostShows; });
        QCOMPARE(hostShows, 1);
        QCOMPARE(calls, QStringList({"focus"}));
    }

    void startedMinimisedShowsMinimisedWithoutFocus()
    {
        // Whatever the application asked for before the gate opened, a minimised start ends
        // minimised and unfocused; later requests pass as usual.
        for (const bool applicationAsked : {true, false}) {
            QStringList calls;
            RevealGate gate(std::make_unique<RecordingWindowManager>(calls));
            // Set before open, so the choice is made when the gate opens.
            gate.setStartMinimised(true);
            int hostShows = 0;
            if (applicationAsked) {
                gate.show();
                gate.focus();
            }
            gate.open([&hostShows] { ++hostShows; });
            // Only minimize reaches the service. The kept show and focus are dropped, and the
            // program's show is not run.
            QCOMPARE(calls, QStringList({"minimize"}));
            QCOMPARE(hostShows, 0);
            calls.clear();
            gate.show();
            QCOMPARE(calls, QStringList({"show"}));
        }
    }

    void answersFromTheServiceBeforeOpening()
    {
        QStringList calls;
        RevealGate gate(std::make_unique<RecordingWindowManager>(calls));
        // Queries pass straight through before opening; the values are the fixed ones of the fake.
        QCOMPARE(gate.size(), QSize(480, 760));
        QCOMPARE(gate.position(), QPoint(12, 34));
        QVERIFY(gate.isMaximized());
        gate.unmaximize();
        gate.destroy();
        // unmaximize and destroy are not held back either.
        QCOMPARE(calls, QStringList({"unmaximize", "destroy"}));
    }
};

QTEST_GUILESS_MAIN(TestRevealGate)
#include "tst_revealgate.moc"
