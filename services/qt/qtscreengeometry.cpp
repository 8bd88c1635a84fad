/*
 * Reports Qt's screens as DisplayInfo values: the full size plus the available area's top-left and
 * size, which are always filled in here. It also gives the cursor's global position.
 */
#include "qtscreengeometry.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <stdexcept>

namespace sorvani::services {

DisplayInfo QtScreenGeometry::describe(const QScreen& screen)
{
    // The available geometry leaves out panels and task bars; for example, a 1920x1080 screen with
    // a 40-pixel bar along the bottom gives a visible size of 1920x1040 at 0,0.
    const QRect available = screen.availableGeometry();
    return {screen.geometry().size(), available.topLeft(), available.size()};
}

DisplayInfo QtScreenGeometry::primaryDisplay() const
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Without a primary screen there is nothing to describe, so the caller gets an exception.
    if (!primary)
        throw std::runtime_error("No display is connected.");
    return describe(*primary);
}

QList<DisplayInfo> QtScreenGeometry::displays() const
{
    QList<DisplayInfo> result;
    // With no screens the list comes back empty.
    for (const QScreen* screen : QGuiApplication::screens())
        result.append(describe(*screen));
    return result;
}

QPoint QtScreenGeometry::cursorPosition() const
{
    return QCursor::pos();
}

} // namespace sorvani::services
