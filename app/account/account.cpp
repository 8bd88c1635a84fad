#include "account.h"

#include "preferencesbackend.h"

#include <QJSEngine>

namespace sorvani::account {

Account::Account(Credentials& credentials, QObject* parent)
    : QObject(parent), m_credentials(credentials), m_userName(credentials.userName())
{
}

bool Account::verifyLogin(const QString& userName, const QString& password)
{
    try {
        return m_credentials.verifyLogin(userName, password);
    } catch (const settings::PreferencesError& error) {
        // The password was right and only the logged-in mark could not be stored (the user
        // was told at start that settings are not kept): this run logs in all the same, as a
        // settings folder that refuses writes must never lock the user out.
        if (m_credentials.isLoggedIn())
            return true;
        throwToScript(error);
        return false;
    }
}

QString Account::changeLogin(const QString& currentPassword, const QString& newPassword,
                             const QString& newUserName)
{
    try {
        const std::optional<QString> problem =
            m_credentials.changeLogin(currentPassword, newPassword, newUserName);
        refresh();
        return problem.value_or(QString());
    } catch (const settings::PreferencesError& error) {
        refresh();
        throwToScript(error);
        return QString();
    }
}

void Account::refresh()
{
    const QString stored = m_credentials.userName();
    if (stored == m_userName)
        return;
    m_userName = stored;
    emit userNameChanged();
}

void Account::throwToScript(const std::exception& error)
{
    // Only scripts call these operations; C++ talks to Credentials directly.
    if (QJSEngine* engine = qjsEngine(this))
        engine->throwError(QString::fromUtf8(error.what()));
}

} // namespace sorvani::account
