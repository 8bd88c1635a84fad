#pragma once

#include "preferencesstore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace sorvani::engines {

// The speech engine that the language settings select, as the set-up card names it. The
// selection is read from the preferences when the store is set and at every refresh().
class SelectedEngineInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Where the settings are read and written; set by the screen that creates this.
    Q_PROPERTY(sorvani::settings::PreferencesStore* store READ store WRITE setStore NOTIFY
                   storeChanged REQUIRED)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(int sizeMb READ sizeMb NOTIFY changed)

public:
    explicit SelectedEngineInfo(QObject* parent = nullptr);

    settings::PreferencesStore* store() const { return m_store; }
    void setStore(settings::PreferencesStore* store);
    QString displayName() const { return m_displayName; }
    int sizeMb() const { return m_sizeMb; }

    Q_INVOKABLE void refresh();

signals:
    void storeChanged();
    void changed();

private:
    QPointer<settings::PreferencesStore> m_store;
    QString m_displayName;
    int m_sizeMb = 0;
};

} // namespace sorvani::engines
