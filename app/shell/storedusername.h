#pragma once

#include "preferencesstore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace sorvani::shell {

// The stored user name (sv_user) for the home screen's "Logged in as" line, read when the store
// is set and at every refresh(); empty when none is stored.
class StoredUserName : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Where the settings are read and written; set by the screen that creates this.
    Q_PROPERTY(sorvani::settings::PreferencesStore* store READ store WRITE setStore NOTIFY
                   storeChanged REQUIRED)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)

public:
    explicit StoredUserName(QObject* parent = nullptr);

    settings::PreferencesStore* store() const { return m_store; }
    void setStore(settings::PreferencesStore* store);
    QString name() const { return m_name; }

    Q_INVOKABLE void refresh();

signals:
    void storeChanged();
    void nameChanged();

private:
    QPointer<settings::PreferencesStore> m_store;
    QString m_name;
};

} // namespace sorvani::shell
