#pragma once

#include "urllauncher.h"
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace sorvani::pages {

// Opens a link in the system's own program (browser, mail, phone) through the URL launcher.
// Whether the system found a program is not examined: with none, nothing happens and the
// page stays as it is.
class LinkLauncher : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Start-up creates the link launcher.")

public:
    // urls may be null when the program handed over no launcher; links then open nowhere.
    explicit LinkLauncher(services::UrlLauncher* urls, QObject* parent = nullptr);

    // encodedUrl is a fully encoded address, as MakerContact builds them.
    Q_INVOKABLE void open(const QString& encodedUrl);

private:
    services::UrlLauncher* m_urls;
};

} // namespace sorvani::pages
