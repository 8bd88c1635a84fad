#pragma once

#include "audioinputs.h"
#include "audiorecorderservice.h"
#include "autostart.h"
#include "desktopinput.h"
#include "hotkeyservice.h"
#include "screengeometry.h"
#include "trayicon.h"
#include "urllauncher.h"
#include "windowmanager.h"

#include <memory>

class QQuickWindow;

namespace sorvani::services {

// The platform services the program hands to the application library. The factory picks
// the implementation for the platform it was built for. A platform speech-recognition
// service has no slot: the application never asks for one.
struct NativeServices {
    std::unique_ptr<HotkeyService> hotkeys;
    std::unique_ptr<AudioRecorderService> recorder;
    std::unique_ptr<ScreenGeometry> screens;
    std::unique_ptr<UrlLauncher> urls;
    std::unique_ptr<WindowManager> windows;
    std::unique_ptr<DesktopInput> desktop;
    std::unique_ptr<AudioInputs> microphones; // the inputs the recorder can be pointed at
    std::unique_ptr<Autostart> autostart; // the entry that starts the program with the session
    std::unique_ptr<TrayIcon> tray; // asks the desktop for a tray only at its first show
};

// Created in this order, before the first frame. A service this platform lacks stays null.
NativeServices createNativeServices(QQuickWindow& window);

} // namespace sorvani::services
