#include "linklauncher.h"

#include "nativeservices.h"
#include "shell/appservices.h"

#include <QUrl>
#include <stdexcept>

LinkLauncher::LinkLauncher(UrlLauncher* urls, QObject* parent) : QObject(parent), m_urls(urls) {}

LinkLauncher* LinkLauncher::create(QQmlEngine*, QJSEngine*)
{
    UrlLauncher* urls = nullptr;
    try {
        urls = appServices().urls.get();
    } catch (const std::logic_error&) {
        // A QML scene without the program has no launcher.
    }
    return new LinkLauncher(urls);
}

void LinkLauncher::open(const QString& encodedUrl)
{
    if (!m_urls)
        return;
    const QUrl url = QUrl::fromEncoded(encodedUrl.toUtf8(), QUrl::StrictMode);
    if (!url.isValid())
        return;
    try {
        m_urls->open(url);
    } catch (const std::exception&) {
        // No program for the link is the same to the user as a refused link: nothing shows.
    }
}
