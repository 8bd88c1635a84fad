#pragma once

#include "screengeometry.h"
#include "windowmanager.h"

#include <QList>
#include <QPoint>
#include <QSize>

inline constexpr QSize FullWindowSize{480, 760};
inline constexpr QSize FullWindowMinimumSize{380, 560};

// Where a window of the given size goes so that it is centred on the visible area of the
// display under the cursor (the primary display when the cursor is on none).
QPoint centredPosition(QSize window, const DisplayInfo& primary, const QList<DisplayInfo>& displays,
                       QPoint cursor);

// Brings the window to its normal state, sizes it, centres it, sets its minimum size and
// title, shows and focuses it.
void prepareWindow(WindowManager& windows, const ScreenGeometry& screens);
