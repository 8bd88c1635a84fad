/*
 * Tests Credentials, along with the uniformBelow and randomText helpers, over a PreferencesStore
 * whose backend is an in-memory MemoryDisk. A Fixture builds a fresh store and Credentials for
 * each test and clears the disk log once they exist. After that, writes() shows only the writes
 * the test causes, each listing its changed keys. ScriptedWords feeds uniformBelow a fixed
 * sequence of words, which pins down its redraw rule exactly. The statistical tests draw from the
 * system generator instead. The remaining tests cover the shape and hashing of created logins,
 * verification, login changes, logout and what survives a refused write.
 */
#include "credentials.h"
#include "memorybackend.h"
#include "preferencesstore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using namespace sorvani::account;
using namespace sorvani::settings;

namespace {

// The keys Credentials keeps in the store; tests read them straight off the disk to see what was
// written.
const QString User = QStringLiteral("sv_user");
const QString Salt = QStringLiteral("sv_salt");
const QString Hash = QStringLiteral("sv_pass_hash");
const QString LoggedIn = QStringLiteral("sv_logged_in");

// A store over a disk that the test can look at.
struct Fixture {
    // Shared with the MemoryBackend, so the test can read and rig the same disk the store writes
    // to.
    std::shared_ptr<MemoryDisk> disk = std::make_shared<MemoryDisk>();
    std::unique_ptr<PreferencesStore> store;
    std::unique_ptr<Credentials> credentials;

    // Constructing the store reads the given entries, and the log is cleared after that read so
    // writes() shows only what the test itself causes.
    explicit Fixture(QVariantMap stored = {})
    {
        disk->stored = std::move(stored);
        store = std::make_unique<PreferencesStore>(std::make_unique<MemoryBackend>(disk));
        credentials = std::make_unique<Credentials>(*store);
        disk->log.clear();
    }
    // filter keeps log entries containing "write", which drops the "read" entries.
    QStringList writes() const { return disk->log.filter(QStringLiteral("write")); }
};

// Words handed out in the order given, counting how many were taken.
struct ScriptedWords {
    QList<quint32> words;
    int taken = 0;
    RandomWords source()
    {
        // The lambda captures this, so the ScriptedWords must outlive the draw, and words must
        // hold as many entries as the draw takes.
        return [this] { return words.at(taken++); };
    }
};

QString diskText(const MemoryDisk& disk)
{
    // Compact JSON text of everything stored, searched by tests to prove a password never reaches
    // the disk in plain form.
    return QString::fromUtf8(
        QJsonDocument(QJsonObject::fromVariantMap(disk.stored)).toJson(QJsonDocument::Compact));
}

} // namespace

class TestCredentials : public QObject {
    Q_OBJECT

private slots:
    // A word outside the range is drawn again, never folded or scaled into it.
    void uniformDrawRejectsOutOfRangeWords_data()
    {
        QTest::addColumn<quint32>("bound");
        QTest::addColumn<QList<quint32>>("words");
        QTest::addColumn<quint32>("expected");
        QTest::addColumn<int>("taken");
        // The rows expect each word to be masked to the smallest all-ones value covering the
        // bound, then redrawn while still too large. For bound 56 the mask is 63: 0xFFFFFF05
        // becomes 5 on the first word. In the next row, 56 and 63 are both redrawn and 55 is taken
        // on the third word.
        QTest::newRow("in range") << 56u << QList<quint32>{5} << 5u << 1;
        QTest::newRow("high bits are masked off") << 56u << QList<quint32>{0xFFFFFF05u} << 5u << 1;
        QTest::newRow("just past the end is redrawn")
            << 56u << QList<quint32>{56, 63, 55} << 55u << 3;
        // For bound 24 the mask is 31: 0xFFFFFFFF masks to 31, which is past the end, so 23 comes
        // from the second word.
        QTest::newRow("largest word is redrawn")
            << 24u << QList<quint32>{0xFFFFFFFFu, 23} << 23u << 2;
        // For bound 9000 the mask is 16383; 9000 and 16383 are both redrawn, and 0 is taken on the
        // third word.
        QTest::newRow("number range") << 9000u << QList<quint32>{9000, 16383, 0} << 0u << 3;
        // With bound 1 the only possible result is 0, reached on the first word whatever it holds.
        QTest::newRow("one value") << 1u << QList<quint32>{0xDEADBEEFu} << 0u << 1;
    }
    void uniformDrawRejectsOutOfRangeWords()
    {
        QFETCH(quint32, bound);
        QFETCH(QList<quint32>, words);
        QFETCH(quint32, expected);
        QFETCH(int, taken);
        ScriptedWords script{words};
        // The count of words taken separates a redraw from a result folded into range, which would
        // need only one word.
        QCOMPARE(uniformBelow(bound, script.source()), expected);
        QCOMPARE(script.taken, taken);
    }

    // Over many draws from the system generator every character of each alphabet turns up,
    // none from outside, and none far from its fair share.
    void everyAlphabetPositionIsDrawn_data()
    {
        QTest::addColumn<QString>("alphabet");
        QTest::newRow("user name letters") << Credentials::UserNameLetters;
        QTest::newRow("password and salt") << Credentials::PasswordAlphabet;
    }
    void everyAlphabetPositionIsDrawn()
    {
        QFETCH(QString, alphabet);
        // Worked case: a 56-character alphabet expects 4000 of each character with a spread of 6 ×
        // sqrt(4000), about 379; a 24-character alphabet expects about 9333 with a spread of about
        // 580.
        const int draws = 224000;
        const QString text = randomText(alphabet, draws, systemRandomWords());
        QCOMPARE(text.size(), draws);
        QHash<QChar, int> counts;
        for (QChar c : text)
            ++counts[c];
        // Each drawn character must come from the alphabet itself, checked before counting how
        // often each appears.
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            QVERIFY2(alphabet.contains(it.key()),
                     qPrintable(QStringLiteral("drew %1").arg(it.key())));
        const double expected = double(draws) / alphabet.size();
        const double spread = 6 * std::sqrt(expected); // six standard deviations, roughly
        for (QChar c : alphabet) {
            const int count = counts.value(c);
            // Every position must appear at least once; a character never drawn would show a
            // position the draw cannot reach.
            QVERIFY2(count > 0, qPrintable(QStringLiteral("%1 never drawn").arg(c)));
            QVERIFY2(std::abs(count - expected) < spread,
                     qPrintable(QStringLiteral("%1 drawn %2 times, expected about %3")
                                    .arg(c)
                                    .arg(count)
                                    .arg(expected)));
        }
    }

    void everyUserNumberIsDrawn()
    {
        // 9000 is how many four-digit numbers the user name pattern allows, 1000 through 9999. At
        // 300000 draws each value expects about 33 hits, so an empty slot by chance is vanishingly
        // unlikely.
        QList<int> counts(9000, 0);
        const RandomWords words = systemRandomWords();
        for (int i = 0; i < 300000; ++i)
            ++counts[int(uniformBelow(9000, words))];
        QCOMPARE(counts.count(0), 0);
    }

    void createdLoginHasItsPatternsAndIsStoredHashed()
    {
        const QRegularExpression userPattern(QStringLiteral("^sv_[A-HJ-NP-Z]{2}[1-9][0-9]{3}$"));
        const QRegularExpression passwordPattern(QStringLiteral("^[A-HJ-NP-Za-km-np-z2-9]{10}$"));
        const QRegularExpression saltPattern(QStringLiteral("^[A-HJ-NP-Za-km-np-z2-9]{16}$"));
        QSet<QString> salts;
        for (int round = 0; round < 200; ++round) {
            Fixture f;
            // Each round uses its own Fixture, so every login is created on an empty disk.
            const LoginPair login = f.credentials->createLogin();
            QVERIFY2(userPattern.match(login.userName).hasMatch(), qPrintable(login.userName));
            QVERIFY2(passwordPattern.match(login.password).hasMatch(), qPrintable(login.password));
            // One write, so no start can see a login without its hash or its mark.
            QCOMPARE(f.writes(), QStringList{"write sv_logged_in sv_pass_hash sv_salt sv_user"});
            const QString salt = f.disk->stored.value(Salt).toString();
            QVERIFY2(saltPattern.match(salt).hasMatch(), qPrintable(salt));
            salts.insert(salt);
            QCOMPARE(f.disk->stored.value(User).toString(), login.userName);
            // Only the salt and hash reach the disk; the hash recomputed from the returned
            // password must match it, and the disk text must not contain the password.
            QCOMPARE(f.disk->stored.value(Hash).toString(),
                     Credentials::passwordHash(salt, login.password));
            QCOMPARE(f.disk->stored.value(LoggedIn), QVariant(true));
            QVERIFY(!diskText(*f.disk).contains(login.password));
            QVERIFY(f.credentials->isLoggedIn());
        }
        // A repeated salt in any of the 200 rounds would shrink the set below 200.
        QCOMPARE(salts.size(), 200);
    }

    // Expected digests were computed independently (Python's hashlib over the UTF-8 bytes).
    void passwordHashIsSaltedSha256_data()
    {
        QTest::addColumn<QString>("salt");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("hash");
        QTest::newRow("english")
            << "jZejSunQGqQw6ivm"
            << "8kyEaUFSTB"
            << "5aee94515b804c6b5c9e19304706054bfcf1b3af04e494561955e8daf6934e5d";
        QTest::newRow("bangla")
            << "AbCdEfGhJkMnPqRs"
            << "আমার সোনার বাংলা"
            << "a20f243ef2ea7e254748c68ba988a7fe231a9a9b07fc0f32f881d2ba500983dd";
        QTest::newRow("mixed")
            << "23456789abcdefgh"
            << "amar নাম Rahim"
            << "c377a435218c7bd090ba5c4691200855af861f42292e01eedfee0dd1371b2a26";
        // A trailing space changes the digest, so the password is hashed exactly as given and
        // never trimmed.
        QTest::newRow("trailing space")
            << "AbCdEfGhJkMnPqRs"
            << "secret "
            << "5a7a96b8c0982de71309eefea0f0ea478c184094745ee8bdc9be5926f58d2f2c";
        // Even an empty salt and password give a digest, so the function has no special case for
        // empty input.
        QTest::newRow("empty")
            << ""
            << ""
            << "71546855d6279ef70d20909b292c42c2dcb02cd06bde01485da52d13e304ebf4";
    }
    void passwordHashIsSaltedSha256()
    {
        QFETCH(QString, salt);
        QFETCH(QString, password);
        QFETCH(QString, hash);
        // The hash is compared as lowercase hexadecimal text.
        QCOMPARE(Credentials::passwordHash(salt, password), hash);
    }

    void verifyLogin_data()
    {
        QTest::addColumn<QString>("storedUser");
        QTest::addColumn<QString>("storedPassword");
        QTest::addColumn<QString>("typedUser");
        QTest::addColumn<QString>("typedPassword");
        QTest::addColumn<bool>("accepted");
        // Across these rows the user name is trimmed but otherwise compared exactly, letter case
        // included; the password is compared exactly, with spaces and case.
        QTest::newRow("english exact") << "sv_AB2345"
                                       << "Pass word7"
                                       << "sv_AB2345"
                                       << "Pass word7" << true;
        QTest::newRow("bangla exact") << "রহিম"
                                      << "আমার সোনা"
                                      << "রহিম"
                                      << "আমার সোনা" << true;
        QTest::newRow("mixed exact") << "Rahim রহিম"
                                     << "amar নাম"
                                     << "Rahim রহিম"
                                     << "amar নাম" << true;
        QTest::newRow("spaces around user name") << "sv_AB2345"
                                                 << "Pass word7"
                                                 << "  sv_AB2345\t"
                                                 << "Pass word7" << true;
        QTest::newRow("bangla spaces around user name") << "রহিম"
                                                        << "আমার সোনা"
                                                        << " রহিম "
                                                        << "আমার সোনা" << true;
        QTest::newRow("other letter case") << "sv_AB2345"
                                           << "Pass word7"
                                           << "SV_ab2345"
                                           << "Pass word7" << false;
        QTest::newRow("password with trailing space") << "sv_AB2345"
                                                      << "Pass word7"
                                                      << "sv_AB2345"
                                                      << "Pass word7 " << false;
        QTest::newRow("password case") << "sv_AB2345"
                                       << "Pass word7"
                                       << "sv_AB2345"
                                       << "pass word7" << false;
        QTest::newRow("bangla wrong password") << "রহিম"
                                               << "আমার সোনা"
                                               << "রহিম"
                                               << "আমার সোনার" << false;
        QTest::newRow("other user") << "sv_AB2345"
                                    << "Pass word7"
                                    << "sv_AB2346"
                                    << "Pass word7" << false;
    }
    void verifyLogin()
    {
        QFETCH(QString, storedUser);
        QFETCH(QString, storedPassword);
        QFETCH(QString, typedUser);
        QFETCH(QString, typedPassword);
        QFETCH(bool, accepted);
        Fixture f;
        f.credentials->storeLogin(storedUser, storedPassword);
        // The logged-in mark is cleared and the log emptied, so the only write left to observe is
        // the one verifyLogin makes.
        f.credentials->clearLoggedIn();
        f.disk->log.clear();
        QCOMPARE(f.credentials->verifyLogin(typedUser, typedPassword), accepted);
        QCOMPARE(f.credentials->isLoggedIn(), accepted);
        // A match writes only sv_logged_in; a refusal writes nothing and leaves the user logged
        // out.
        QCOMPARE(f.writes(), accepted ? QStringList{"write sv_logged_in"} : QStringList{});
    }

    void verifyLoginWithoutLoginRefusesEverything_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("typedUser");
        QTest::addColumn<QString>("typedPassword");
        QTest::newRow("empty store, empty input") << QVariantMap{} << ""
                                                  << "";
        QTest::newRow("empty store") << QVariantMap{} << "sv_AB2345"
                                     << "Pass word7";
        // These rows check that a store missing its hash, or its salt as well, refuses even empty
        // input instead of matching it.
        QTest::newRow("user without hash") << QVariantMap{{"sv_user", "sv_AB2345"}} << "sv_AB2345"
                                           << "";
        QTest::newRow("hash of empty password without salt") << QVariantMap{{"sv_user", ""}} << ""
                                                             << "";
    }
    void verifyLoginWithoutLoginRefusesEverything()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QString, typedUser);
        QFETCH(QString, typedPassword);
        // The Fixture reads these entries when constructing the store, before the log is cleared.
        Fixture f(stored);
        QVERIFY(!f.credentials->verifyLogin(typedUser, typedPassword));
        QVERIFY(f.writes().isEmpty());
    }

    // The current password is checked first, then the user name, then the new password.
    void changeLoginChecksInOrder_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("newUser");
        QTest::addColumn<QString>("message");
        const QString wrong = QStringLiteral("Current password is wrong.");
        const QString shortUser = QStringLiteral("User name needs at least 3 characters.");
        const QString shortPassword = QStringLiteral("Password needs at least 6 characters.");
        // Here the new password and user name are too short as well, yet the message is the wrong
        // current password, because that check comes first.
        QTest::newRow("wrong current, rest invalid too") << "Pass word"
                                                         << "12345"
                                                         << "ab" << wrong;
        QTest::newRow("wrong current, rest valid") << "pass word7"
                                                   << "123456"
                                                   << "abc" << wrong;
        QTest::newRow("bangla wrong current") << "আমার"
                                              << "আমার সোনা"
                                              << "রহিম" << wrong;
        QTest::newRow("two letters") << "Pass word7"
                                     << "123456"
                                     << "ab" << shortUser;
        // The user name is trimmed before its length is counted, so "  ab  " is two characters and
        // too short.
        QTest::newRow("two letters with spaces") << "Pass word7"
                                                 << "123456"
                                                 << "  ab  " << shortUser;
        // Length counts UTF-16 units: রহ is two and বাংলা five, so the Bangla rows meet the same
        // limits as the Latin ones.
        QTest::newRow("two bangla letters") << "Pass word7"
                                            << "123456"
                                            << " রহ " << shortUser;
        QTest::newRow("short user and password") << "Pass word7"
                                                 << "12345"
                                                 << "ab" << shortUser;
        QTest::newRow("five characters") << "Pass word7"
                                         << "12345"
                                         << "abc" << shortPassword;
        QTest::newRow("five bangla letters") << "Pass word7"
                                             << "বাংলা"
                                             << "রহিম" << shortPassword;
        // The new password is not trimmed: "  ab  " is six characters and is accepted.
        QTest::newRow("spaces count in password") << "Pass word7"
                                                  << "  ab  "
                                                  << "abc" << QString();
        QTest::newRow("three letters with spaces") << "Pass word7"
                                                   << "123456"
                                                   << "  abc " << QString();
        QTest::newRow("bangla login") << "Pass word7"
                                      << "আমার সোনা"
                                      << "রহিম" << QString();
        QTest::newRow("mixed login") << "Pass word7"
                                     << "amar নাম"
                                     << "Rahim রহিম" << QString();
    }
    void changeLoginChecksInOrder()
    {
        QFETCH(QString, current);
        QFETCH(QString, newPassword);
        QFETCH(QString, newUser);
        QFETCH(QString, message);
        Fixture f;
        f.credentials->storeLogin(QStringLiteral("sv_AB2345"), QStringLiteral("Pass word7"));
        f.credentials->clearLoggedIn();
        const QVariantMap before = f.disk->stored;
        f.disk->log.clear();

        const std::optional<QString> result =
            f.credentials->changeLogin(current, newPassword, newUser);
        // A non-empty expected message means a refusal, which must leave the disk unchanged and
        // write nothing.
        if (!message.isEmpty()) {
            QCOMPARE(result, message);
            QCOMPARE(f.disk->stored, before);
            QVERIFY(f.writes().isEmpty());
            return;
        }
        QCOMPARE(result, std::nullopt);
        // Success is a single write in which salt and hash each change once; the user name is
        // stored trimmed and the salt differs from the old one.
        QCOMPARE(f.writes().size(), 1);
        QCOMPARE(f.disk->writesChanging(Salt), 1);
        QCOMPARE(f.disk->writesChanging(Hash), 1);
        QCOMPARE(f.disk->stored.value(User).toString(), newUser.trimmed());
        QVERIFY(f.disk->stored.value(Salt) != before.value(Salt));
        QCOMPARE(f.disk->stored.value(LoggedIn), QVariant(false)); // a change leaves the mark alone
        // Afterwards neither the old login nor the new name with the old password is accepted.
        QVERIFY(
            !f.credentials->verifyLogin(QStringLiteral("sv_AB2345"), QStringLiteral("Pass word7")));
        QVERIFY(!f.credentials->verifyLogin(newUser, QStringLiteral("Pass word7")));
        QVERIFY(f.credentials->verifyLogin(newUser, newPassword));
        QVERIFY(!diskText(*f.disk).contains(newPassword));
    }

    void samePasswordGetsNewSaltAndHash()
    {
        Fixture f;
        f.credentials->storeLogin(QStringLiteral("rahim"), QStringLiteral("same secret"));
        const QVariantMap first = f.disk->stored;
        QCOMPARE(f.credentials->changeLogin(QStringLiteral("same secret"),
                                            QStringLiteral("same secret"), QStringLiteral("rahim")),
                 std::nullopt);
        // A fresh salt is drawn even when the password and user stay the same, so the hash changes
        // too.
        QVERIFY(f.disk->stored.value(Salt) != first.value(Salt));
        QVERIFY(f.disk->stored.value(Hash) != first.value(Hash));

        Fixture other;
        other.credentials->storeLogin(QStringLiteral("rahim"), QStringLiteral("same secret"));
        // A second store with the same user and password gets its own salt, so its hash differs
        // from the first as well.
        QVERIFY(other.disk->stored.value(Hash) != first.value(Hash));
    }

    void logoutKeepsTheLogin()
    {
        Fixture f;
        const LoginPair login = f.credentials->createLogin();
        const QVariantMap before = f.disk->stored;
        // Logging out only clears the mark: user, salt and hash stay as they were, and the same
        // login is accepted again.
        f.credentials->clearLoggedIn();
        QVERIFY(!f.credentials->isLoggedIn());
        QVERIFY(f.credentials->hasLogin());
        for (const QString& key : {User, Salt, Hash})
            QCOMPARE(f.disk->stored.value(key), before.value(key));
        QVERIFY(f.credentials->verifyLogin(login.userName, login.password));
        QVERIFY(f.credentials->isLoggedIn());
    }

    // A login change the disk refuses (read-only folder, full disk) leaves the old login in
    // memory and on disk, so the current password still works, and the error reaches the
    // caller. A later successful write stores the old login whole, not a new salt with it.
    void failedChangeKeepsTheOldLogin()
    {
        Fixture f;
        f.credentials->storeLogin(QStringLiteral("sv_AB2345"), QStringLiteral("Pass word7"));
        const QVariantMap before = f.disk->stored;
        f.disk->failWhen = [](const QVariantMap&) { return true; };
        QVERIFY_THROWS_EXCEPTION(PreferencesError,
                                 f.credentials->changeLogin(QStringLiteral("Pass word7"),
                                                            QStringLiteral("new secret"),
                                                            QStringLiteral("rahim")));
        QCOMPARE(f.disk->stored, before);
        // The store's memory also keeps the old values, since a refused setValues leaves memory
        // unchanged.
        for (const QString& key : {User, Salt, Hash})
            QCOMPARE(f.store->value(key), before.value(key));

        f.disk->failWhen = nullptr;
        // Storing an unrelated key writes the whole map, so finding the old user, salt and hash on
        // disk proves the failed change left nothing in memory to be written later.
        f.store->setString(QStringLiteral("sv_language"), QStringLiteral("bn"));
        for (const QString& key : {User, Salt, Hash})
            QCOMPARE(f.disk->stored.value(key), before.value(key));
        QVERIFY(!f.credentials->verifyLogin(QStringLiteral("rahim"), QStringLiteral("new secret")));
        QVERIFY(
            f.credentials->verifyLogin(QStringLiteral("sv_AB2345"), QStringLiteral("Pass word7")));
    }

    void failedCreationLeavesNoLogin()
    {
        Fixture f;
        f.disk->failWhen = [](const QVariantMap&) { return true; };
        // The refused write propagates as PreferencesError out of createLogin.
        QVERIFY_THROWS_EXCEPTION(PreferencesError, f.credentials->createLogin());
        QVERIFY(!f.credentials->hasLogin());
        QVERIFY(!f.credentials->isLoggedIn());
        // No key of the login is left in the store's memory, and the disk stays empty.
        for (const QString& key : {User, Salt, Hash, LoggedIn})
            QVERIFY(!f.store->contains(key));
        QVERIFY(f.disk->stored.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCredentials)
#include "tst_credentials.moc"
