#include "windowrect.h"

namespace {

int scaled(int value, double scale)
{
    return static_cast<int>(value * scale);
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
