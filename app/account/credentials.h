#pragma once

#include "randomtext.h"

#include "preferencesstore.h"
#include <QString>
#include <QVariantMap>
#include <optional>

namespace sorvani::account {

// A user name with its password in the clear. Only a login created at the first start is
// ever held like this, in memory, so that it can be shown once.
struct LoginPair {
    QString userName;
    QString password;
};

// The one local login, kept in the preferences as user name, salt and salted hash, plus the
// logged-in mark. The plain password is never stored. Writes throw PreferencesError, which
// ends the operation at that write.
class Credentials {
public:
    // 24 capitals without I and O.
    static const QString UserNameLetters;
    // 56 letters and digits without I, O, l, o, 0 and 1.
    static const QString PasswordAlphabet;
    static constexpr int PasswordLength = 10;
    static constexpr int SaltLength = 16;
    static constexpr int MinimumUserNameLength = 3;
    static constexpr int MinimumPasswordLength = 6;

    explicit Credentials(settings::PreferencesStore& store,
                         RandomWords random = systemRandomWords());

    bool hasLogin() const;
    bool isLoggedIn() const;
    // The stored user name, or empty when there is none.
    QString userName() const;

    // Generates sv_ + 2 letters + 4 digits and a password, stores them and marks the user as
    // logged in, so that the password just shown is not asked for.
    LoginPair createLogin();
    // Stores a fresh salt, the trimmed user name and the hash in one write; when it fails,
    // the login in memory and on disk stays the old one and PreferencesError is thrown.
    void storeLogin(const QString& userName, const QString& password);
    // The user name is trimmed and compared exactly; the password is taken as typed.
    bool verifyLogin(const QString& userName, const QString& password);
    // None on success; otherwise the first broken rule, the current password checked first.
    std::optional<QString> changeLogin(const QString& currentPassword, const QString& newPassword,
                                       const QString& newUserName);
    void clearLoggedIn();

    // Lower-case hex SHA-256 of the UTF-8 of salt + "::" + password.
    static QString passwordHash(const QString& salt, const QString& password);

private:
    bool passwordMatches(const QString& password) const;
    // A fresh salt, the trimmed user name and the hash, keyed for the store.
    QVariantMap loginValues(const QString& userName, const QString& password);

    settings::PreferencesStore& m_store;
    RandomWords m_random;
};

} // namespace sorvani::account
