#include "nativeservices.h"

#include "qt/qtaudiorecorder.h"
#include "qt/qtscreengeometry.h"
#include "qt/qturllauncher.h"
#include "qt/qtwindowmanager.h"

NativeServices createNativeServices(QQuickWindow& window)
{
    NativeServices services;
    services.recorder = std::make_unique<QtAudioRecorder>();
    services.screens = std::make_unique<QtScreenGeometry>();
    services.urls = std::make_unique<QtUrlLauncher>();
    services.windows = std::make_unique<QtWindowManager>(window);
    return services;
}
