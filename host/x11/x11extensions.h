#pragma once

#include <QStringList>
#include <optional>

namespace sorvani::host {

// The names of the X server's extensions, asked on Qt's connection in one round trip;
// nothing when the application does not run on X11.
std::optional<QStringList> x11ServerExtensions();

} // namespace sorvani::host
