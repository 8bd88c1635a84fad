#pragma once

#include "storebound.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace sorvani::text {

// The two language settings as the language card shows them. The values are read from the
// preferences when the store is set and at every refresh(); a pick is stored at once (the
// output pick with the coupling rule) and then read back.
class LanguageChoice : public settings::StoreBound {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString outputLanguage READ outputLanguage NOTIFY outputLanguageChanged)
    Q_PROPERTY(QString spokenLanguage READ spokenLanguage NOTIFY spokenLanguageChanged)

public:
    explicit LanguageChoice(QObject* parent = nullptr);

    QString outputLanguage() const { return m_output; }
    QString spokenLanguage() const { return m_spoken; }

    Q_INVOKABLE void pickOutputLanguage(const QString& output);
    Q_INVOKABLE void pickSpokenLanguage(const QString& spoken);

signals:
    void outputLanguageChanged();
    void spokenLanguageChanged();

private:
    void read(settings::PreferencesStore& store) override;

    QString m_output;
    QString m_spoken;
};

} // namespace sorvani::text
