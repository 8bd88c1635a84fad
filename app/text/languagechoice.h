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
    // Why the last pick could not be written to the settings file; empty when it was.
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveErrorChanged)

public:
    explicit LanguageChoice(QObject* parent = nullptr);

    QString outputLanguage() const { return m_output; }
    QString spokenLanguage() const { return m_spoken; }
    QString saveError() const { return m_saveError; }

    Q_INVOKABLE void pickOutputLanguage(const QString& output);
    Q_INVOKABLE void pickSpokenLanguage(const QString& spoken);

signals:
    void outputLanguageChanged();
    void spokenLanguageChanged();
    void saveErrorChanged();

private:
    void read(settings::PreferencesStore& store) override;
    template <typename Write> void save(Write write);
    void setSaveError(const QString& text);

    QString m_output;
    QString m_spoken;
    QString m_saveError;
};

} // namespace sorvani::text
