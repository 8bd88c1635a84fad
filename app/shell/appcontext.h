#pragma once

#include "appstate.h"
#include "dictationcontroller.h"
#include "foregroundpaste.h"
#include "linklauncher.h"
#include "microphonechoice.h"
#include "nativeservices.h"
#include "preferencesstore.h"
#include "startupsetting.h"
#include "systemtray.h"
#include "windowchrome.h"

#include <QObject>
#include <memory>

class QQuickItem;

namespace sorvani::shell {

// The objects of one run, owned in the order they depend on each other: the settings first,
// then the paste target, the dictation controller and the application state, then what the
// screens call. The program destroys this before its platform services, so nothing here
// ever refers to a service that is gone. The root screen is destroyed first of all, so no
// binding runs against a half-destroyed run.
class AppContext : public QObject {
    Q_OBJECT
public:
    AppContext(std::unique_ptr<settings::PreferencesStore> preferences,
               services::NativeServices& services);
    ~AppContext() override;

    settings::PreferencesStore& preferences() { return *m_preferences; }
    dictation::DictationController& dictation() { return *m_dictation; }
    AppState& appState() { return *m_appState; }
    WindowChrome& chrome() { return *m_chrome; }
    pages::LinkLauncher& links() { return *m_links; }
    // Null where the program handed over no tray service.
    SystemTray* tray() { return m_tray.get(); }
    pages::StartupSetting& startup() { return *m_startup; }
    dictation::MicrophoneChoice& microphones() { return *m_microphones; }

    // The screen shown in the window; destroyed with this context, before everything else.
    void setRoot(QQuickItem* root);

private:
    std::unique_ptr<settings::PreferencesStore> m_preferences;
    std::unique_ptr<dictation::ForegroundPaste> m_paste;
    std::unique_ptr<dictation::DictationController> m_dictation;
    std::unique_ptr<AppState> m_appState;
    std::unique_ptr<WindowChrome> m_chrome;
    std::unique_ptr<pages::LinkLauncher> m_links;
    std::unique_ptr<SystemTray> m_tray;
    std::unique_ptr<pages::StartupSetting> m_startup;
    std::unique_ptr<dictation::MicrophoneChoice> m_microphones;
    std::unique_ptr<QQuickItem> m_root;
};

} // namespace sorvani::shell
