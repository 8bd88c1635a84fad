/*
 * Checks how contact and web links are built and handed on. ContactLinks turns a written phone
 * number, a mail address and subject, or a host into encoded QUrls. MakerContact gives the same
 * links as encoded strings, and LinkLauncher passes a link string on to a UrlLauncher.
 * RecordingLauncher stands in for the system's handler: it records each URL, returns a chosen
 * answer, or throws. Mail links are compared as encoded bytes and then strictly decoded again, so
 * both what is sent and what a mail program reads back are fixed.
 */
#include "contactlinks.h"
#include "linklauncher.h"
#include "makercontact.h"
#include "urllauncher.h"

#include <QUrlQuery>
#include <QtTest>
#include <stdexcept>

using namespace sorvani::pages;
using namespace sorvani::services;

namespace {

// Records each URL it is asked to open. accept sets its answer, and throws makes it fail the way a
// missing handler would.
class RecordingLauncher : public UrlLauncher {
public:
    QList<QUrl> opened;
    bool accept = true;
    bool throws = false;
    bool open(const QUrl& url) override
    {
        // The throw comes before the append, so a failed open leaves opened unchanged.
        if (throws)
            throw std::runtime_error("no handler");
        opened.append(url);
        return accept;
    }
};

} // namespace

// The links of the information pages, built as the mail and phone programs must read them.
class TestContactLinks : public QObject {
    Q_OBJECT

private slots:
    void telKeepsDigitsAndPlus_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("spaces and a dash") << "+880 17 1234-5678"
                                           << "tel:+8801712345678";
        QTest::newRow("brackets and dots") << "(+44) 20.7946.0958"
                                           << "tel:+442079460958";
        QTest::newRow("no plus") << "017-1234 5678"
                                 << "tel:01712345678";
        // Only ASCII digits and '+' are kept. Letters are dropped rather than mapped to keypad
        // digits, so "+1 800 FLOWERS ext. 12" keeps +, 1, 8, 0, 0, 1 and 2.
        QTest::newRow("letters and a note") << "+1 800 FLOWERS ext. 12"
                                            << "tel:+180012";
        // Bengali digits are not ASCII digits, so they are dropped along with the space: only "+"
        // and "17" stay.
        QTest::newRow("Bengali digits are not 0-9") << "+৮৮০ 17"
                                                    << "tel:+17";
    }
    void telKeepsDigitsAndPlus()
    {
        QFETCH(QString, written);
        QFETCH(QString, encoded);
        const QUrl url = ContactLinks::tel(written);
        QCOMPARE(url.scheme(), QStringLiteral("tel"));
        QCOMPARE(url.toEncoded(), encoded.toUtf8());
    }

    void mailtoEncodesTheSubject_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("support address")
            << "support@velmora.example"
            << "Sorvani 1.0.2"
            << "mailto:support@velmora.example?subject=Sorvani%201.0.2";
        // A '+' in the address stays literal, and spaces in the subject become %20, not '+'.
        QTest::newRow("plus in the address")
            << "help+app@maker.test"
            << "Sorvani 1.0.2"
            << "mailto:help+app@maker.test?subject=Sorvani%201.0.2";
        // An address cannot end the path early and smuggle in a query of its own.
        QTest::newRow("question mark in the address")
            << "a?cc=x@y.test"
            << "Sorvani 1.0.2"
            << "mailto:a%3Fcc=x@y.test?subject=Sorvani%201.0.2";
        QTest::newRow("Bengali subject") << "help@maker.test"
                                         << "সরভানি 1.0.2"
                                         << "mailto:help@maker.test?subject=%E0%A6%B8%E0%A6%B0%E0%"
                                            "A6%AD%E0%A6%BE%E0%A6%A8%E0%A6%BF%"
                                            "201.0.2";
    }
    void mailtoEncodesTheSubject()
    {
        QFETCH(QString, address);
        QFETCH(QString, subject);
        QFETCH(QString, encoded);
        const QUrl url = ContactLinks::mailto(address, subject);
        QCOMPARE(url.toEncoded(), encoded.toUtf8());
        // What the mail program reads back: the address and the subject as written.
        const QUrl received = QUrl::fromEncoded(encoded.toUtf8(), QUrl::StrictMode);
        QVERIFY(received.isValid());
        // Fully decoding the path turns %3F back into '?', giving the address exactly as written.
        QCOMPARE(received.path(QUrl::FullyDecoded), address);
        QCOMPARE(QUrlQuery(received).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 subject);
    }

    void privacyPage()
    {
        QCOMPARE(ContactLinks::privacyPage(QStringLiteral("www.velmora.example")).toEncoded(),
                 QByteArray("https://www.velmora.example/sorvani/privacy.html"));
    }

    void hostOf_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("host");
        QTest::newRow("with path") << "https://www.maker.test/apps"
                                   << "www.maker.test";
        // A host without a scheme or path is returned as it is.
        QTest::newRow("bare host") << "maker.test"
                                   << "maker.test";
    }
    void hostOf()
    {
        QFETCH(QString, address);
        QFETCH(QString, host);
        QCOMPARE(ContactLinks::hostOf(address), host);
    }

    void makerContactLinksAreEncodedStrings()
    {
        MakerContact maker;
        // The subject is "Sorvani " plus the version, with the space encoded as %20.
        QCOMPARE(maker.emailLink(QStringLiteral("help@maker.test")),
                 QStringLiteral("mailto:help@maker.test?subject=Sorvani%20") + maker.version());
        QCOMPARE(maker.phoneLink(QStringLiteral("+880 17 1234-5678")),
                 QStringLiteral("tel:+8801712345678"));
        // Only the scheme and the path are fixed here; the host comes from MakerContact.
        QVERIFY(maker.privacyLink().startsWith(QStringLiteral("https://")));
        QVERIFY(maker.privacyLink().endsWith(QStringLiteral("/sorvani/privacy.html")));
    }

    // The launcher gets the address exactly as built, encoded; what it answers is not read.
    void launcherOpensTheEncodedAddress()
    {
        RecordingLauncher urls;
        LinkLauncher launcher(&urls);
        launcher.open(QStringLiteral("mailto:help@maker.test?subject=Sorvani%201.0.2"));
        // The fake refuses the second link, yet it must still have been handed over and recorded.
        urls.accept = false;
        launcher.open(QStringLiteral("tel:+8801712345678"));
        QCOMPARE(urls.opened.size(), 2);
        QCOMPARE(urls.opened[0].toEncoded(),
                 QByteArray("mailto:help@maker.test?subject=Sorvani%201.0.2"));
        QCOMPARE(urls.opened[1].toEncoded(), QByteArray("tel:+8801712345678"));
    }

    void launcherFailuresShowNothing()
    {
        RecordingLauncher urls;
        urls.throws = true;
        LinkLauncher launcher(&urls);
        launcher.open(QStringLiteral("tel:+8801712345678")); // must not throw
        // With no UrlLauncher at all, open does nothing and does not crash.
        LinkLauncher none(nullptr);
        none.open(QStringLiteral("tel:+8801712345678"));
        // Nothing was recorded: the throw comes before the append, and the null launcher has
        // nothing to record into.
        QVERIFY(urls.opened.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestContactLinks)
#include "tst_contactlinks.moc"
