#include "linklauncher.h"

#include <QUrl>
#include <stdexcept>

namespace sorvani::pages {

LinkLauncher::LinkLauncher(services::UrlLauncher* urls, QObject* parent)
    : QObject(parent), m_urls(urls)
{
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

} // namespace sorvani::pages
