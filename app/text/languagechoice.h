#pragma once

#include "preferencesstore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace sorvani::text {

// The two language settings as the language card shows them. The values are read from the
// preferences when the store is set and at every refresh(); a pick is stored at once (the
// output pick with the coupling rule) and then read back.
class LanguageChoice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Where the settings are read and written; set by the screen that creates this.
    Q_PROPERTY(sorvani::settings::PreferencesStore* store READ store WRITE setStore NOTIFY
                   storeChanged REQUIRED)
    Q_PROPERTY(QString outputLanguage READ outputLanguage NOTIFY outputLanguageChanged)
    Q_PROPERTY(QString spokenLanguage READ spokenLanguage NOTIFY spokenLanguageChanged)
    // Why the last pick could not be written to the settings file; empty when it was.
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveErrorChanged)

public:
    explicit LanguageChoice(QObject* parent = nullptr);

    settings::PreferencesStore* store() const { return m_store; }
    void setStore(settings::PreferencesStore* store);
    QString outputLanguage() const { return m_output; }
    QString spokenLanguage() const { return m_spoken; }
    QString saveError() const { return m_saveError; }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void pickOutputLanguage(const QString& output);
    Q_INVOKABLE void pickSpokenLanguage(const QString& spoken);

signals:
    void storeChanged();
    void outputLanguageChanged();
    void spokenLanguageChanged();
    void saveErrorChanged();

private:
    template <typename Write> void store(Write write);
    void setSaveError(const QString& text);

    QPointer<settings::PreferencesStore> m_store;
    QString m_output;
    QString m_spoken;
    QString m_saveError;
};

} // namespace sorvani::text
