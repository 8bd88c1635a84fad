#pragma once

#include "screengeometry.h"
#include "windowmanager.h"
#include "windowsizes.h"

#include <QList>
#include <QPoint>
#include <QSize>

namespace sorvani::shell {

// Where a window of the given size goes so that it is centred on the visible area of the
// display under the cursor (the primary display when the cursor is on none).
QPoint centredPosition(QSize window, const services::DisplayInfo& primary,
                       const QList<services::DisplayInfo>& displays, QPoint cursor);

// Brings the window to its normal state, sizes it, centres it, sets its minimum size and
// title, shows and focuses it.
void prepareWindow(services::WindowManager& windows, const services::ScreenGeometry& screens);

// Sizes the window for the floating mic (small, always on top) or the full window.
void applyWindowMode(services::WindowManager& windows, bool compact);

} // namespace sorvani::shell
