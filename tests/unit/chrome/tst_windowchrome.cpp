#include "common/nullwindowmanager.h"
#include "windowchrome.h"

#include <QJSEngine>
#include <QtTest>
#include <memory>
#include <stdexcept>

using namespace sorvani::shell;

namespace {

// Records the window calls that the title bar makes; can be told to fail like a broken
// window system.
class FakeWindowManager : public NullWindowManager {
public:
    QStringList calls;
    bool maximized = false;
    bool fullScreen = false;
    bool failing = false;

    void record(const char* call)
    {
        calls.append(QString::fromLatin1(call));
        if (failing)
            throw std::runtime_error("the window is gone");
    }

    bool isFullScreen() const override
    {
        const_cast<FakeWindowManager*>(this)->record("isFullScreen");
        return fullScreen;
    }
    bool isMaximized() const override
    {
        const_cast<FakeWindowManager*>(this)->record("isMaximized");
        return maximized;
    }
    void maximize() override
    {
        record("maximize");
        maximized = true;
    }
    void unmaximize() override
    {
        record("unmaximize");
        maximized = false;
    }
    void minimize() override { record("minimize"); }
    void startDragging() override { record("startDragging"); }
    void destroy() override {}
};

} // namespace

// The window operations as QML calls them: passed through to the service, and a failing
// service call ends the calling handler instead of unwinding through the engine.
class TestWindowChrome : public QObject {
    Q_OBJECT

    // The engine of the test function that runs now; its result values live in it, so it
    // goes only when the function has ended.
    std::unique_ptr<QJSEngine> m_engine;

    // Runs script with `chrome` bound to a WindowChrome over the given service.
    QJSValue run(WindowManager* windows, const QString& script)
    {
        m_engine = std::make_unique<QJSEngine>();
        auto* chrome = new WindowChrome(windows, m_engine.get());
        QJSEngine::setObjectOwnership(chrome, QJSEngine::CppOwnership);
        m_engine->globalObject().setProperty(QStringLiteral("chrome"),
                                             m_engine->newQObject(chrome));
        return m_engine->evaluate(script);
    }

private slots:
    void cleanup() { m_engine.reset(); }

    void callsReachTheService()
    {
        FakeWindowManager windows;
        const QJSValue result =
            run(&windows, QStringLiteral("chrome.minimize();"
                                         "chrome.maximize();"
                                         "const m = chrome.isMaximized();"
                                         "chrome.unmaximize();"
                                         "const f = chrome.isFullScreen();"
                                         "chrome.startDragging();"
                                         "[m, f, chrome.isMaximized()].join()"));
        QVERIFY2(!result.isError(), qPrintable(result.toString()));
        QCOMPARE(result.toString(), QStringLiteral("true,false,false"));
        QCOMPARE(windows.calls, QStringList({"minimize", "maximize", "isMaximized", "unmaximize",
                                             "isFullScreen", "startDragging", "isMaximized"}));
    }

    void failingCallEndsTheHandler_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("minimize") << "chrome.minimize()";
        QTest::newRow("isMaximized") << "chrome.isMaximized()";
        QTest::newRow("startDragging") << "chrome.startDragging()";
    }
    void failingCallEndsTheHandler()
    {
        QFETCH(QString, call);
        FakeWindowManager windows;
        windows.failing = true;
        const QJSValue result = run(&windows, call + QStringLiteral("; chrome.maximize()"));
        QVERIFY(result.isError());
        QVERIFY2(result.toString().contains(QStringLiteral("the window is gone")),
                 qPrintable(result.toString()));
        QCOMPARE(windows.calls.size(), 1); // the step after the failing one never ran
    }

    void missingServiceFailsEachCall()
    {
        const QJSValue result = run(nullptr, QStringLiteral("chrome.maximize()"));
        QVERIFY(result.isError());
        QVERIFY2(result.toString().contains(QStringLiteral("No window manager")),
                 qPrintable(result.toString()));
    }
};

QTEST_GUILESS_MAIN(TestWindowChrome)
#include "tst_windowchrome.moc"
