#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace sorvani::pages {

// The maker's addresses and the product version as the information pages show them, and the
// links built from them. The values are fixed when the program is built; the links come
// back fully encoded, ready for LinkLauncher.
class MakerContact : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString website READ website CONSTANT)
    Q_PROPERTY(QString websiteHost READ websiteHost CONSTANT)
    Q_PROPERTY(QString supportEmail READ supportEmail CONSTANT)
    Q_PROPERTY(QString supportPhone READ supportPhone CONSTANT)
    Q_PROPERTY(QString privacyLink READ privacyLink CONSTANT)

public:
    using QObject::QObject;

    QString version() const;
    QString website() const;
    QString websiteHost() const;
    QString supportEmail() const;
    QString supportPhone() const;
    QString privacyLink() const;

    // mailto link to the address with the subject "Sorvani <version>".
    Q_INVOKABLE QString emailLink(const QString& address) const;
    // tel link holding only the digits and "+" of the number.
    Q_INVOKABLE QString phoneLink(const QString& numberAsWritten) const;
};

} // namespace sorvani::pages
