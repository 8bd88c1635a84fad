#pragma once

#include "apphost.h"

namespace sorvani::shell {

// The application's start: settings, window, hotkeys, then the root screen, with the run's
// objects handed to the host. Returns false when no screen could be attached to the window.
bool runStartup(AppHost& host);

} // namespace sorvani::shell
