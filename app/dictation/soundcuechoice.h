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

public:
    explicit SoundCueChoice(QObject* parent = nullptr);

    bool isEnabled() const { return m_enabled; }

    Q_INVOKABLE void setEnabled(bool on);

signals:
    void enabledChanged();

private:
    void read(settings::PreferencesStore& store) override;

    bool m_enabled = false;
};

} // namespace sorvani::dictation
