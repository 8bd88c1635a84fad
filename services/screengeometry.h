#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace sorvani::services {

// One display as the window system reports it. The visible area (the work area, without
// panels and task bars) is optional: not every window system reports one.
struct DisplayInfo {
    QSize size;
    std::optional<QPoint> visiblePosition;
    std::optional<QSize> visibleSize;

    friend bool operator==(const DisplayInfo&, const DisplayInfo&) = default;
};

class ScreenGeometry {
public:
    virtual ~ScreenGeometry() = default;

    virtual DisplayInfo primaryDisplay() const = 0;
    virtual QList<DisplayInfo> displays() const = 0;
    virtual QPoint cursorPosition() const = 0;
};

} // namespace sorvani::services
