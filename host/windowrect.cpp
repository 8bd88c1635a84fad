#include "windowrect.h"

namespace sorvani::host {

namespace {

// Truncated toward zero; a product that binary floating point puts a hair below a whole
// number (0.29 * 100 = 28.999...) still counts as that number.
int scaled(int value, double scale)
{
    return static_cast<int>(value * scale + 1e-9);
}

} // namespace

WindowRect scaleWindowRect(WindowRect logical, double scale)
{
    return {scaled(logical.x, scale), scaled(logical.y, scale), scaled(logical.width, scale),
            scaled(logical.height, scale)};
}

double scaleForDpi(unsigned dpi)
{
    return dpi / 96.0;
}

} // namespace sorvani::host
