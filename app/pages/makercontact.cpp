/*
 * Turns the build-time BuildConfig values into the strings the information pages show, and builds
 * the mailto, tel and privacy links through ContactLinks as fully encoded text that
 * LinkLauncher::open parses back in strict mode.
 */
#include "makercontact.h"

#include "buildconfig.h"
#include "contactlinks.h"

namespace sorvani::pages {

QString MakerContact::version() const
{
    return QString::fromUtf8(BuildConfig::version);
}

QString MakerContact::website() const
{
    return QString::fromUtf8(BuildConfig::makerWebsite);
}

QString MakerContact::websiteHost() const
{
    return ContactLinks::hostOf(website());
}

QString MakerContact::supportEmail() const
{
    return QString::fromUtf8(BuildConfig::supportEmail);
}

QString MakerContact::supportPhone() const
{
    return QString::fromUtf8(BuildConfig::supportPhone);
}

QString MakerContact::privacyLink() const
{
    return ContactLinks::privacyPage(QString::fromUtf8(BuildConfig::privacyHost))
        .toString(QUrl::FullyEncoded);
}

QString MakerContact::emailLink(const QString& address) const
{
    // The subject carries the version: with version 2.0 it is "Sorvani 2.0", which the link holds
    // as Sorvani%202.0.
    return ContactLinks::mailto(address, QStringLiteral("Sorvani ") + version())
        .toString(QUrl::FullyEncoded);
}

QString MakerContact::phoneLink(const QString& numberAsWritten) const
{
    return ContactLinks::tel(numberAsWritten).toString(QUrl::FullyEncoded);
}

} // namespace sorvani::pages
