/*
 * Places and sizes the window through the window manager. centredPosition centres a size on the
 * visible area of the display under the cursor, prepareWindow normalises, sizes and centres the
 * window, and applyWindowMode switches between the full window and the floating mic.
 */
#include "windowplacement.h"

#include <QRect>

namespace sorvani::shell {

QPoint centredPosition(QSize window, const services::DisplayInfo& primary,
                       const QList<services::DisplayInfo>& displays, QPoint cursor)
{
    // A display's rectangle is taken at its visible position with its full size.
    const services::DisplayInfo* target = &primary;
    for (const services::DisplayInfo& display : displays) {
        if (QRect(display.visiblePosition.value_or(QPoint()), display.size).contains(cursor)) {
            target = &display;
            break;
        }
    }
    const QPoint origin = target->visiblePosition.value_or(QPoint());
    const QSize area = target->visibleSize.value_or(target->size);
    // For a display at (1920, 0) with visible size 1920x1040 and a 480x760 window: x = 1920 + 960
    // - 240 = 2640, y = 0 + 520 - 380 = 140.
    return {origin.x() + area.width() / 2 - window.width() / 2,
            origin.y() + area.height() / 2 - window.height() / 2};
}

void prepareWindow(services::WindowManager& windows, const services::ScreenGeometry& screens)
{
    windows.waitUntilReadyToShow();
    windows.hideSystemTitleBar();
    if (windows.isFullScreen())
        windows.leaveFullScreen();
    if (windows.isMaximized())
        windows.unmaximize();
    if (windows.isMinimized())
        windows.restore();
    // This is set first because the centring below reads the size back from the manager.
    windows.setSize(FullWindowSize);
    windows.setPosition(centredPosition(windows.size(), screens.primaryDisplay(),
                                        screens.displays(), screens.cursorPosition()));
    windows.setMinimumSize(FullWindowMinimumSize);
    windows.setTitle(QStringLiteral("Sorvani"));
    if (windows.isMinimized())
        windows.restore();
    windows.show();
    windows.focus();
}

void applyWindowMode(services::WindowManager& windows, bool compact)
{
    if (compact) {
        // Lowering the minimum first keeps the compact size from falling below the full window's
        // minimum.
        windows.setMinimumSize(CompactWindowSize);
        windows.setSize(CompactWindowSize);
        windows.setAlwaysOnTop(true);
    } else {
        windows.setAlwaysOnTop(false);
        windows.setMinimumSize(FullWindowMinimumSize);
        windows.setSize(FullWindowSize);
    }
}

} // namespace sorvani::shell
