#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class UrlLauncher;

// Opens a link in the system's own program (browser, mail, phone) through the URL launcher.
// Whether the system found a program is not examined: with none, nothing happens and the
// page stays as it is.
class LinkLauncher : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // urls may be null when the program handed over no launcher; links then open nowhere.
    explicit LinkLauncher(UrlLauncher* urls, QObject* parent = nullptr);

    static LinkLauncher* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // encodedUrl is a fully encoded address, as MakerContact builds them.
    Q_INVOKABLE void open(const QString& encodedUrl);

private:
    UrlLauncher* m_urls;
};
