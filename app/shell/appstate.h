#pragma once

// Routing can be asked for again while a run is still under way. The signals a run emits
// (phaseChanged, newCredentialsChanged, message) reach QML handlers at once, and those call
// back before the emit returns: a phase change unloads the new-account screen, whose closing
// popup asks for continueToHome(), and a screen may route() or logout() from its handlers;
// the application may also report itself active during the first start (a resume). A
// second run in the middle of the first would reload the preferences under a half-stored
// login and create another one. So every operation goes through one queue: a call that
// arrives while another runs waits until that one has finished, and then sees only
// completed writes. A pending resume already covers a later one, so resumes are coalesced.

#include "account.h"
#include "credentials.h"
#include "shortcutowner.h"

#include "preferencesstore.h"
#include "windowmanager.h"
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace sorvani::shell {

// The state of the whole run: which screen shows, the login created at the first start, and
// the operations that move between screens or end the application.
class AppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Start-up creates the one application state.")
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString newUserName READ newUserName NOTIFY newCredentialsChanged)
    Q_PROPERTY(QString newPassword READ newPassword NOTIFY newCredentialsChanged)
    Q_PROPERTY(account::Account* account READ account CONSTANT)

public:
    enum Phase { Loading, NewAccount, Login, Home };
    Q_ENUM(Phase)

    AppState(settings::PreferencesStore& preferences, dictation::ShortcutOwner& shortcut,
             services::WindowManager& windows, QObject* parent = nullptr);

    Phase phase() const { return m_phase; }
    // The login created at this first start; none once the process has been restarted.
    const std::optional<account::LoginPair>& newCredentials() const { return m_newCredentials; }
    QString newUserName() const;
    QString newPassword() const;
    account::Account* account() { return &m_account; }

    // Once, when the root is built: follow the application lifecycle, mark running, route.
    Q_INVOKABLE void start();
    // The application became active: reload the preferences, mark running, route.
    Q_INVOKABLE void onResumed();
    // Chooses the screen from the preferences and holds the shortcut only on the home screen.
    Q_INVOKABLE void route();
    Q_INVOKABLE void logout();
    // Leaves the new-account screen for the home screen.
    Q_INVOKABLE void continueToHome();
    // Releases the shortcut and closes the window, which ends the program.
    Q_INVOKABLE void quit();
    // A short message at the bottom of the window.
    Q_INVOKABLE void showMessage(const QString& text);

    void onApplicationStateChanged(Qt::ApplicationState state);

signals:
    void phaseChanged();
    void newCredentialsChanged();
    // A short message for the user: a confirmation, or why an operation stopped.
    void message(const QString& text);

private:
    enum class Step { Start, Resume, Route, Logout, ContinueToHome, Quit };

    void perform(Step step);
    void run(Step step);
    void routeNow();
    // Runs a settings write; a failure is told to the user and the caller goes on.
    template <typename Write> bool saveOrTell(Write write);
    void setPhase(Phase phase);

    settings::PreferencesStore& m_preferences;
    dictation::ShortcutOwner& m_shortcut;
    services::WindowManager& m_windows;
    account::Credentials m_credentials;
    account::Account m_account;

    Phase m_phase = Loading;
    std::optional<account::LoginPair> m_newCredentials;

    QList<Step> m_pending;
    bool m_busy = false;
    bool m_started = false;
    bool m_quit = false;
};

} // namespace sorvani::shell
