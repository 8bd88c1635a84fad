#pragma once

#include "storebound.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace sorvani::dictation {

// The sound cue switch as the Settings card shows it: read from the preferences when the store
// is set and whenever it changes, stored at once when flipped.
class SoundCueChoice : public settings::StoreBound {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)
    // Why the last change could not be written to the settings file; empty when it was.
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveErrorChanged)

public:
    explicit SoundCueChoice(QObject* parent = nullptr);

    bool isEnabled() const { return m_enabled; }
    QString saveError() const { return m_saveError; }

    Q_INVOKABLE void setEnabled(bool on);

signals:
    void enabledChanged();
    void saveErrorChanged();

private:
    void read(settings::PreferencesStore& store) override;
    void setSaveError(const QString& text);

    bool m_enabled = false;
    QString m_saveError;
};

} // namespace sorvani::dictation
