#pragma once

#include <QSize>

namespace sorvani::shell {

// The window's sizes in logical pixels: the full window and the floating mic, which has no
// smaller minimum than its own size.
inline constexpr QSize FullWindowSize{480, 760};
inline constexpr QSize FullWindowMinimumSize{380, 560};
inline constexpr QSize CompactWindowSize{250, 120};

} // namespace sorvani::shell
