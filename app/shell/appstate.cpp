#include "appstate.h"

#include "preferencesbackend.h"
#include "preferencesstore.h"
#include "shortcutowner.h"
#include "windowmanager.h"

#include <QGuiApplication>
#include <QJSEngine>

namespace sorvani::shell {

namespace {
const QString RunningKey = QStringLiteral("sv_running");
}

AppState::AppState(settings::PreferencesStore& preferences, dictation::ShortcutOwner& shortcut,
                   services::WindowManager& windows, QObject* parent)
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
        saveOrTell([this] { m_preferences.setBool(RunningKey, true); });
        routeNow();
        return;
    case Step::Resume:
        saveOrTell([this] { m_preferences.reload(); });
        saveOrTell([this] { m_preferences.setBool(RunningKey, true); });
        routeNow();
        return;
    case Step::Route:
        routeNow();
        return;
    case Step::Logout:
        // Memory holds the logged-out mark even when the disk refused it: this run logs out.
        saveOrTell([this] { m_credentials.clearLoggedIn(); });
        routeNow();
        return;
    case Step::ContinueToHome:
        setPhase(Home);
        routeNow();
        return;
    case Step::Quit:
        // A settings folder that refuses writes must not keep the window open.
        saveOrTell([this] { m_preferences.setBool(RunningKey, false); });
        m_shortcut.releaseShortcut();
        m_windows.destroy();
        m_quit = true;
        return;
    }
}

template <typename Write> bool AppState::saveOrTell(Write write)
{
    try {
        write();
        return true;
    } catch (const settings::PreferencesError& error) {
        emit message(QString::fromUtf8(error.what()) +
                     QStringLiteral(" Changes to settings are not kept after Sorvani closes."));
        return false;
    }
}

void AppState::routeNow()
{
    if (!m_credentials.hasLogin()) {
        std::optional<account::LoginPair> created;
        if (saveOrTell([&] { created = m_credentials.createLogin(); })) {
            m_newCredentials = std::move(created);
            emit newCredentialsChanged();
            setPhase(NewAccount);
        } else {
            // A login that cannot be stored would be gone at the next start; until one can be,
            // the home screen is open as on a first start. A later activation tries again.
            setPhase(Home);
        }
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
