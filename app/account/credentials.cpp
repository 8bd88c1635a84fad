/*
 * Keeps the one local login in the preferences store under four keys: user name, salt, salted hash
 * and the logged-in mark. Creating and changing a login both build their values in loginValues,
 * which draws a fresh salt and hashes the password, then store them with a single setValues call.
 * Checking a password re-reads the stored salt and hash and compares hashes. All randomness comes
 * from the injected RandomWords, and no store error is caught here.
 */
#include "credentials.h"

#include "preferencesstore.h"

#include <QCryptographicHash>

namespace sorvani::account {

namespace {

const QString UserKey = QStringLiteral("sv_user");
const QString SaltKey = QStringLiteral("sv_salt");
const QString HashKey = QStringLiteral("sv_pass_hash");
const QString LoggedInKey = QStringLiteral("sv_logged_in");

// Characters as a person counts them: a letter outside the basic plane is one, not two.
qsizetype characterCount(const QString& text)
{
    return text.toUcs4().size();
}

} // namespace

const QString Credentials::UserNameLetters = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ");
const QString Credentials::PasswordAlphabet =
    QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789");

Credentials::Credentials(settings::PreferencesStore& store, RandomWords random)
    : m_store(store), m_random(std::move(random))
{
}

bool Credentials::hasLogin() const
{
    return m_store.getString(UserKey).has_value();
}

bool Credentials::isLoggedIn() const
{
    return m_store.getBool(LoggedInKey);
}

QString Credentials::userName() const
{
    return m_store.getString(UserKey).value_or(QString());
}

LoginPair Credentials::createLogin()
{
    const QString letters = randomText(UserNameLetters, 2, m_random);
    // uniformBelow(9000) gives 0 to 8999, so adding 1000 always yields four digits: 0 becomes 1000
    // and 8999 becomes 9999.
    const quint32 number = uniformBelow(9000, m_random) + 1000;
    // The result looks like "sv_KM4821": a prefix, two of the 24 letters, four digits.
    LoginPair login{QStringLiteral("sv_") + letters + QString::number(number),
                    randomText(PasswordAlphabet, PasswordLength, m_random)};
    // With the logged-in mark in the same write: a login stored without it would ask for a
    // password the user may never have seen.
    QVariantMap values = loginValues(login.userName, login.password);
    values.insert(LoggedInKey, true);
    m_store.setValues(values);
    return login;
}

void Credentials::storeLogin(const QString& userName, const QString& password)
{
    // One write: a salt stored without its hash would make the current password fail.
    m_store.setValues(loginValues(userName, password));
}

QVariantMap Credentials::loginValues(const QString& userName, const QString& password)
{
    // Each store draws a new 16-character salt, so storing the same password twice gives two
    // different hashes.
    const QString salt = randomText(PasswordAlphabet, SaltLength, m_random);
    return {
        {SaltKey, salt}, {UserKey, userName.trimmed()}, {HashKey, passwordHash(salt, password)}};
}

bool Credentials::passwordMatches(const QString& password) const
{
    const std::optional<QString> stored = m_store.getString(HashKey);
    // With no hash stored there is no login to match, so every password fails, the empty one
    // included.
    if (!stored)
        return false;
    // A missing salt is hashed as the empty string instead of failing the check.
    return passwordHash(m_store.getString(SaltKey).value_or(QString()), password) == *stored;
}

bool Credentials::verifyLogin(const QString& userName, const QString& password)
{
    // Only the typed name is trimmed here; loginValues trimmed the stored one when it was written.
    if (userName.trimmed() != m_store.getString(UserKey).value_or(QString()))
        return false;
    if (!passwordMatches(password))
        return false;
    // The mark is written only after both checks pass; if this write throws, the exception leaves
    // even though the password was right.
    m_store.setBool(LoggedInKey, true);
    return true;
}

std::optional<QString> Credentials::changeLogin(const QString& currentPassword,
                                                const QString& newPassword,
                                                const QString& newUserName)
{
    if (!passwordMatches(currentPassword))
        return QStringLiteral("Current password is wrong.");
    // The name is counted after trimming, so "  ab  " counts 2 and is refused.
    if (characterCount(newUserName.trimmed()) < MinimumUserNameLength)
        return QStringLiteral("User name needs at least 3 characters.");
    if (characterCount(newPassword) < MinimumPasswordLength)
        return QStringLiteral("Password needs at least 6 characters.");
    storeLogin(newUserName, newPassword);
    return std::nullopt;
}

void Credentials::clearLoggedIn()
{
    m_store.setBool(LoggedInKey, false);
}

QString Credentials::passwordHash(const QString& salt, const QString& password)
{
    // The "::" separates salt from password; salt "abc" with password "pw" hashes the bytes of
    // "abc::pw". The 32-byte digest becomes 64 hex characters.
    const QByteArray input = (salt + QStringLiteral("::") + password).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(input, QCryptographicHash::Sha256).toHex());
}

} // namespace sorvani::account
