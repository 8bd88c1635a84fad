#pragma once

#include "preferencesstore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace sorvani::dictation {

// The sound cue switch as the Settings card shows it: read from the preferences when the store
// is set and at every refresh(), stored at once when flipped.
class SoundCueChoice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(sorvani::settings::PreferencesStore* store READ store WRITE setStore NOTIFY
                   storeChanged REQUIRED)
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)
    // Why the last change could not be written to the settings file; empty when it was.
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveErrorChanged)

public:
    explicit SoundCueChoice(QObject* parent = nullptr);

    settings::PreferencesStore* store() const { return m_store; }
    void setStore(settings::PreferencesStore* store);
    bool isEnabled() const { return m_enabled; }
    QString saveError() const { return m_saveError; }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void setEnabled(bool on);

signals:
    void storeChanged();
    void enabledChanged();
    void saveErrorChanged();

private:
    void setSaveError(const QString& text);

    QPointer<settings::PreferencesStore> m_store;
    bool m_enabled = false;
    QString m_saveError;
};

} // namespace sorvani::dictation
