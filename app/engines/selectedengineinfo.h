#pragma once

#include "storebound.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace sorvani::engines {

// The speech engine that the language settings select, as the set-up card names it. The
// selection is read from the preferences when the store is set and at every refresh().
class SelectedEngineInfo : public settings::StoreBound {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(int sizeMb READ sizeMb NOTIFY changed)

public:
    explicit SelectedEngineInfo(QObject* parent = nullptr);

    QString displayName() const { return m_displayName; }
    int sizeMb() const { return m_sizeMb; }

signals:
    void changed();

private:
    void read(settings::PreferencesStore& store) override;
    QString m_displayName;
    int m_sizeMb = 0;
};

} // namespace sorvani::engines
