#pragma once

#include "../screengeometry.h"

class QScreen;

namespace sorvani::services {

// Screens as Qt reports them: full geometry, available (work) area and the cursor.
class QtScreenGeometry final : public ScreenGeometry {
public:
    DisplayInfo primaryDisplay() const override;
    QList<DisplayInfo> displays() const override;
    QPoint cursorPosition() const override;

    static DisplayInfo describe(const QScreen& screen);
};

} // namespace sorvani::services
