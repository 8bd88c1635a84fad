#include "appcontext.h"

#include "recordingfolder.h"
#include "windowplacement.h"

#include <QQuickItem>

namespace sorvani::shell {

AppContext::AppContext(std::unique_ptr<settings::PreferencesStore> preferences,
                       services::NativeServices& services)
    : m_preferences(std::move(preferences)),
      m_paste(std::make_unique<dictation::ForegroundPaste>(*services.desktop)),
      m_dictation(std::make_unique<dictation::DictationController>(
          *m_preferences, *services.recorder, services.hotkeys.get(), *m_paste)),
      m_appState(std::make_unique<AppState>(*m_preferences, *m_dictation, *services.windows)),
      m_chrome(std::make_unique<WindowChrome>(services.windows.get())),
      m_links(std::make_unique<pages::LinkLauncher>(services.urls.get())),
      m_startup(std::make_unique<pages::StartupSetting>(services.autostart.get())),
      m_microphones(std::make_unique<dictation::MicrophoneChoice>(
          *m_preferences, services.microphones.get(), *services.recorder))
{
    try {
        dictation::removeLeftoverRecordings(dictation::recordingFolder());
    } catch (const std::exception&) {
        // No recording folder: nothing can be left in it, and the first press says why.
    }

    if (services.tray)
        m_tray = std::make_unique<SystemTray>(*services.tray, *m_dictation, *m_appState,
                                              *services.windows);

    connect(m_microphones.get(), &dictation::MicrophoneChoice::fellBack, m_dictation.get(),
            &dictation::DictationController::reportMicrophoneFallback);

    services::WindowManager& windows = *services.windows;
    connect(m_dictation.get(), &dictation::DictationController::compactChanged, this,
            [this, &windows] {
                try {
                    applyWindowMode(windows, m_dictation->isCompact());
                } catch (const std::exception& error) {
                    // The flag has changed either way; the screens show what it says.
                    m_dictation->reportWindowFailure(QString::fromUtf8(error.what()));
                }
            });
}

AppContext::~AppContext()
{
    // The screens go first; then a dictation under way is ended while every object it uses
    // still exists, so its child process is killed and its files are removed.
    m_root.reset();
    m_tray.reset(); // the icon leaves before the dictation ends, which it would follow
    m_dictation->shutdown();
}

void AppContext::setRoot(QQuickItem* root)
{
    m_root.reset(root);
}

} // namespace sorvani::shell
