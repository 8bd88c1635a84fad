#pragma once

#include "credentials.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace sorvani::account {

// The login as the account screens see it. A settings file that cannot be written is not a
// wrong password: that failure reaches the calling script as a thrown Error whose message is
// meant for the user, so a screen can show it where it shows its other errors.
class Account : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The account belongs to the application state.")
    Q_PROPERTY(QString userName READ userName NOTIFY userNameChanged)

public:
    Account(Credentials& credentials, QObject* parent = nullptr);

    // The stored user name, or empty when there is none.
    QString userName() const { return m_userName; }

    // True when the trimmed user name and the password match the stored login; the user is
    // then marked as logged in.
    Q_INVOKABLE bool verifyLogin(const QString& userName, const QString& password);
    // Empty on success, else the text to show for the first rule broken.
    Q_INVOKABLE QString changeLogin(const QString& currentPassword, const QString& newPassword,
                                    const QString& newUserName);

    // Picks up a user name that changed in the preferences (a new login, a reload).
    void refresh();

signals:
    void userNameChanged();

private:
    void throwToScript(const std::exception& error);

    Credentials& m_credentials;
    QString m_userName;
};

} // namespace sorvani::account
