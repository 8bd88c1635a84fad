#include "contactlinks.h"

#include <QUrlQuery>

namespace sorvani::pages {

namespace ContactLinks {

QUrl mailto(const QString& address, const QString& subject)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Decoded mode: characters of the address that would end the path ("?", "#") are
    // encoded rather than read as the start of a query.
    url.setPath(address, QUrl::DecodedMode);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), subject);
    url.setQuery(query);
    return url;
}

QUrl tel(const QString& numberAsWritten)
{
    QString number;
    for (const QChar c : numberAsWritten) {
        if ((c >= u'0' && c <= u'9') || c == u'+')
            number.append(c);
    }
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(number);
    return url;
}

QUrl privacyPage(const QString& host)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPath(QStringLiteral("/sorvani/privacy.html"));
    return url;
}

QString hostOf(const QString& webAddress)
{
    const QUrl url(webAddress);
    return url.host().isEmpty() ? webAddress : url.host();
}

} // namespace ContactLinks

} // namespace sorvani::pages
