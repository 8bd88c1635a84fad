/*
 * Builds the program's platform services and picks each implementation at compile time. Windows
 * gets the Win32 hotkeys, desktop input and start-up entry, and other systems get the X11 and XDG
 * ones. On Linux the microphone list comes from PulseAudio rather than from Qt. The recorder,
 * screens, URL launcher and window manager are the Qt ones everywhere.
 */
#include "nativeservices.h"

#include <QCoreApplication>
#include <QDir>

#include "fallbacktrayicon.h"
#include "qt/qtaudiorecorder.h"
#include "qt/qtplatformtrayicon.h"
#include "qt/qtscreengeometry.h"
#include "qt/qturllauncher.h"
#include "qt/qtwindowmanager.h"

#ifdef Q_OS_LINUX
#include "linux/pulsesources.h"
#else
#include "qt/qtaudioinputs.h"
#endif
#ifdef Q_OS_WIN
#include "win/win32autostart.h"
#include "win/win32desktopinput.h"
#include "win/win32hotkeyservice.h"
#else
#include "linux/xdgautostart.h"
#include "x11/x11desktopinput.h"
#include "x11/x11hotkeyservice.h"
#include "x11/x11trayicon.h"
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
#ifdef Q_OS_LINUX
    services.microphones = std::make_unique<PulseSources>();
#else
    services.microphones = std::make_unique<QtAudioInputs>();
#endif
#ifdef Q_OS_WIN
    // The Windows start-up entry gets the executable path with native separators, as a wide
    // string.
    services.autostart = std::make_unique<Win32Autostart>(
        QDir::toNativeSeparators(QCoreApplication::applicationFilePath()).toStdWString());
#else
    services.autostart = std::make_unique<XdgAutostart>(XdgAutostart::forThisProgram());
#endif
    // Linux: StatusNotifierItem where the desktop has a watcher, else the classic X11 tray.
    std::vector<FallbackTrayIcon::Factory> trays{
        [] { return std::make_unique<QtPlatformTrayIcon>(); }};
#ifndef Q_OS_WIN
    // The X11 tray comes after the Qt one, so it is used only when the Qt tray cannot show the
    // icon; Windows has the Qt tray alone.
    trays.push_back([] { return std::make_unique<X11TrayIcon>(); });
#endif
    services.tray = std::make_unique<FallbackTrayIcon>(std::move(trays));
    return services;
}

} // namespace sorvani::services
