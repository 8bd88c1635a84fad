/*
 * Tests centredPosition, which places a window in the centre of the visible area of the display
 * under the cursor, and prepareWindow, the startup sequence, against recording fakes.
 * centredPosition takes the first display whose rectangle contains the cursor, or else the primary
 * display passed to it. prepareWindow must bring the window back to a normal state before it sets
 * size, position, minimum size and title, and then shows and focuses it. FakeWindowManager logs
 * every call as a string and clears the matching state flag when a state is left, so later checks
 * see the new state.
 */
#include "windowplacement.h"

#include <QTest>

using namespace sorvani::services;
using namespace sorvani::shell;

Q_DECLARE_METATYPE(DisplayInfo)

namespace {

// Position and visible size default to absent, as for a display that reports only its size.
DisplayInfo display(QSize size, std::optional<QPoint> at = {}, std::optional<QSize> visible = {})
{
    return {size, at, visible};
}

// Records the window calls in order, and plays a window left in some state.
class FakeWindowManager final : public WindowManager {
public:
    QStringList calls;
    // Only leaveFullScreen, unmaximize and restore change these flags; maximize and minimize just
    // log.
    Qt::WindowStates states;
    // setSize stores the new value here, so size() reports what was last set.
    QSize current{900, 900};

    void initialise() override { calls << "initialise"; }
    void waitUntilReadyToShow() override { calls << "waitUntilReadyToShow"; }
    void hideSystemTitleBar() override { calls << "hideSystemTitleBar"; }
    bool isFullScreen() const override { return states & Qt::WindowFullScreen; }
    void leaveFullScreen() override
    {
        calls << "leaveFullScreen";
        states &= ~Qt::WindowFullScreen;
    }
    bool isMaximized() const override { return states & Qt::WindowMaximized; }
    void maximize() override { calls << "maximize"; }
    void unmaximize() override
    {
        calls << "unmaximize";
        states &= ~Qt::WindowMaximized;
    }
    bool isMinimized() const override { return states & Qt::WindowMinimized; }
    void restore() override
    {
        calls << "restore";
        states &= ~Qt::WindowMinimized;
    }
    void minimize() override { calls << "minimize"; }
    QSize size() const override { return current; }
    QPoint position() const override { return {}; }
    void setSize(QSize s) override
    {
        calls << QStringLiteral("setSize %1x%2").arg(s.width()).arg(s.height());
        current = s;
    }
    void setPosition(QPoint p) override
    {
        calls << QStringLiteral("setPosition %1,%2").arg(p.x()).arg(p.y());
    }
    void setMinimumSize(QSize s) override
    {
        calls << QStringLiteral("setMinimumSize %1x%2").arg(s.width()).arg(s.height());
    }
    void setTitle(const QString& t) override { calls << "setTitle " + t; }
    void show() override { calls << "show"; }
    void focus() override { calls << "focus"; }
    void setAlwaysOnTop(bool) override { calls << "setAlwaysOnTop"; }
    void startDragging() override { calls << "startDragging"; }
    void destroy() override { calls << "destroy"; }
};

class FakeScreens final : public ScreenGeometry {
public:
    // One 1920x1080 display at the origin with a 1920x1040 visible area. With a 480x760 window its
    // centre gives (720,140), the position the preparation test expects.
    QList<DisplayInfo> all{display({1920, 1080}, QPoint(0, 0), QSize(1920, 1040))};
    // Lies inside the only display, so the default screen is always chosen.
    QPoint cursor{10, 10};
    DisplayInfo primaryDisplay() const override { return all.first(); }
    QList<DisplayInfo> displays() const override { return all; }
    QPoint cursorPosition() const override { return cursor; }
};

} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    // Every row places a 480x760 window: the position is the centre of the chosen visible area
    // minus (240,380).
    void centring_data()
    {
        QTest::addColumn<QList<DisplayInfo>>("displays");
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QPoint>("expected");

        const DisplayInfo left = display({1920, 1080}, QPoint(0, 0), QSize(1920, 1040));
        const DisplayInfo right = display({1280, 1024}, QPoint(1920, 24), QSize(1280, 1000));
        // Primary visible centre (960,520) minus (240,380) gives (720,140).
        QTest::newRow("cursor on the primary")
            << QList{left, right} << QPoint(100, 100) << QPoint(960 - 240, 520 - 380);
        // The second visible area starts at (1920,24) and is 1280x1000, so its centre is
        // (2560,524) and the result is (2320,144).
        QTest::newRow("cursor on the second display")
            << QList{left, right} << QPoint(2500, 500) << QPoint(1920 + 640 - 240, 24 + 500 - 380);
        // The cursor is in no rectangle, so the primary passed in is used.
        QTest::newRow("cursor outside every display: primary")
            << QList{left, right} << QPoint(-50, 5000) << QPoint(960 - 240, 520 - 380);
        // The rectangle is taken at the visible position with the full size: a point just
        // below the second display's full height counted from its visible top is outside.
        QTest::newRow("rectangle starts at the visible position")
            << QList{left, right} << QPoint(2000, 24 + 1024) << QPoint(960 - 240, 520 - 380);
        // With no position or visible size the rectangle is (0,0,1920,1080), so the centre y is
        // 540, not 520, and the result is (720,160).
        QTest::newRow("no visible area reported: full size from the origin")
            << QList{display({1920, 1080}), display({1000, 800})} << QPoint(5, 5)
            << QPoint(960 - 240, 540 - 380);
        // Both displays contain (10,10). The first listed, 800x600, is used, giving y = 300 - 380
        // = -80, so the result is not clamped to the display.
        QTest::newRow("first matching display wins")
            << QList{display({800, 600}, QPoint(0, 0)), display({1600, 1200}, QPoint(0, 0))}
            << QPoint(10, 10) << QPoint(400 - 240, 300 - 380);
    }
    void centring()
    {
        QFETCH(QList<DisplayInfo>, displays);
        QFETCH(QPoint, cursor);
        QFETCH(QPoint, expected);
        // Every row passes its first display as the primary.
        QCOMPARE(centredPosition({480, 760}, displays.first(), displays, cursor), expected);
    }

    void preparationReturnsToNormalBeforeSizing_data()
    {
        QTest::addColumn<int>("states");
        QTest::addColumn<QStringList>("firstSteps");
        QTest::newRow("normal") << int(Qt::WindowNoState) << QStringList{};
        QTest::newRow("maximized") << int(Qt::WindowMaximized) << QStringList{"unmaximize"};
        QTest::newRow("minimized") << int(Qt::WindowMinimized) << QStringList{"restore"};
        // Full screen is left before the window is unmaximized.
        QTest::newRow("full screen and maximized")
            << int(Qt::WindowFullScreen | Qt::WindowMaximized)
            << QStringList{"leaveFullScreen", "unmaximize"};
    }
    // The expected list is compared in full, so no call may be added or reordered: the two setup
    // calls come first, then the steps back to normal, then sizing at (720,140) from the default
    // screen.
    void preparationReturnsToNormalBeforeSizing()
    {
        QFETCH(int, states);
        QFETCH(QStringList, firstSteps);
        FakeWindowManager windows;
        windows.states = Qt::WindowStates(states);
        FakeScreens screens;
        prepareWindow(windows, screens);
        const QStringList expected = QStringList{"waitUntilReadyToShow", "hideSystemTitleBar"} +
                                     firstSteps +
                                     QStringList{"setSize 480x760",
                                                 "setPosition 720,140",
                                                 "setMinimumSize 380x560",
                                                 "setTitle Sorvani",
                                                 "show",
                                                 "focus"};
        QCOMPARE(windows.calls, expected);
    }
};

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
