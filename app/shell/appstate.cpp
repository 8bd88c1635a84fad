#include "appstate.h"

#include "preferencesstore.h"
#include "shortcutowner.h"
#include "windowmanager.h"

#include <QGuiApplication>
#include <QJSEngine>

namespace sorvani::shell {

namespace {
const QString RunningKey = QStringLiteral("sv_running");
}

AppState::AppState(settings::PreferencesStore& preferences, dictation::ShortcutOwner& shortcut, services::WindowManager& windows,
                   QObject* parent)
    : QObject(parent), m_preferences(preferences), m_shortcut(shortcut), m_windows(windows),
      m_credentials(preferences), m_account(m_credentials)
{
    // A member, not a child: scripts that read it must never take it over.
    QJSEngine::setObjectOwnership(&m_account, QJSEngine::CppOwnership);
}

QString AppState::newUserName() const
{
    return m_newCredentials ? m_newCredentials->userName : QString();
}

QString AppState::newPassword() const
{
    return m_newCredentials ? m_newCredentials->password : QString();
}

void AppState::start()
{
    perform(Step::Start);
}

void AppState::onResumed()
{
    perform(Step::Resume);
}

void AppState::route()
{
    perform(Step::Route);
}

void AppState::logout()
{
    perform(Step::Logout);
}

void AppState::continueToHome()
{
    perform(Step::ContinueToHome);
}

void AppState::quit()
{
    perform(Step::Quit);
}

void AppState::showMessage(const QString& text)
{
    emit message(text);
}

void AppState::onApplicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive)
        onResumed();
}

void AppState::perform(Step step)
{
    if (step == Step::Resume && m_pending.contains(Step::Resume))
        return;
    m_pending.append(step);
    if (m_busy)
        return; // the run under way takes it when it has finished
    m_busy = true;
    while (!m_pending.isEmpty()) {
        const Step next = m_pending.takeFirst();
        if (m_quit)
            continue; // the window is gone; nothing may mark the run as running again
        try {
            run(next);
        } catch (const std::exception& error) {
            // The operation ends at the failing step; phase and shortcut stay as they are
            // then. The next resume routes again.
            emit message(QString::fromUtf8(error.what()));
        }
        m_account.refresh();
    }
    m_busy = false;
}

void AppState::run(Step step)
{
    switch (step) {
    case Step::Start:
        if (m_started)
            return;
        m_started = true;
        if (qGuiApp)
            connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                    &AppState::onApplicationStateChanged);
        m_preferences.setBool(RunningKey, true);
        routeNow();
        return;
    case Step::Resume:
        m_preferences.reload();
        m_preferences.setBool(RunningKey, true);
        routeNow();
        return;
    case Step::Route:
        routeNow();
        return;
    case Step::Logout:
        m_credentials.clearLoggedIn();
        routeNow();
        return;
    case Step::ContinueToHome:
        setPhase(Home);
        routeNow();
        return;
    case Step::Quit:
        m_preferences.setBool(RunningKey, false);
        m_shortcut.releaseShortcut();
        m_windows.destroy();
        m_quit = true;
        return;
    }
}

void AppState::routeNow()
{
    if (!m_credentials.hasLogin()) {
        m_newCredentials = m_credentials.createLogin();
        emit newCredentialsChanged();
        setPhase(NewAccount);
    } else if (m_phase != NewAccount) {
        setPhase(m_credentials.isLoggedIn() ? Home : Login);
    }
    if (m_phase == Home)
        m_shortcut.registerShortcut();
    else
        m_shortcut.releaseShortcut();
}

void AppState::setPhase(Phase phase)
{
    if (phase == m_phase)
        return;
    m_phase = phase;
    emit phaseChanged();
}

} // namespace sorvani::shell
