#include "nativeservices.h"

#include "qt/qtaudiorecorder.h"
#include "qt/qtscreengeometry.h"
#include "qt/qturllauncher.h"
#include "qt/qtwindowmanager.h"

#ifdef Q_OS_WIN
#include "win/win32desktopinput.h"
#include "win/win32hotkeyservice.h"
#else
#include "x11/x11desktopinput.h"
#include "x11/x11hotkeyservice.h"
#endif

namespace sorvani::services {

#ifdef Q_OS_WIN
using PlatformHotkeyService = Win32HotkeyService;
using PlatformDesktopInput = Win32DesktopInput;
#else
using PlatformHotkeyService = X11HotkeyService;
using PlatformDesktopInput = X11DesktopInput;
#endif

NativeServices createNativeServices(QQuickWindow& window)
{
    NativeServices services;
    services.hotkeys = std::make_unique<PlatformHotkeyService>();
    services.recorder = std::make_unique<QtAudioRecorder>();
    services.screens = std::make_unique<QtScreenGeometry>();
    services.urls = std::make_unique<QtUrlLauncher>();
    services.windows = std::make_unique<QtWindowManager>(window);
    services.desktop = std::make_unique<PlatformDesktopInput>();
    return services;
}

} // namespace sorvani::services
