#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace sorvani::text {

// The language settings' rules for QML: the warning of the language card and the coupling
// rule of an output pick.
class LanguageRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // English speech with Bangla or Banglish output, which the card warns about.
    Q_INVOKABLE bool warns(const QString& output, const QString& spoken) const;
    // The spoken language to store after picking `output`, or an empty text when it stays.
    Q_INVOKABLE QString spokenAfterOutputPick(const QString& output, const QString& spoken) const;
};

} // namespace sorvani::text
