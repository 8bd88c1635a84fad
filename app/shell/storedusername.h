#pragma once

#include "storebound.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace sorvani::shell {

// The stored user name (sv_user) for the home screen's "Logged in as" line, read when the store
// is set and at every refresh(); empty when none is stored.
class StoredUserName : public settings::StoreBound {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)

public:
    explicit StoredUserName(QObject* parent = nullptr);

    QString name() const { return m_name; }

signals:
    void nameChanged();

private:
    void read(settings::PreferencesStore& store) override;
    QString m_name;
};

} // namespace sorvani::shell
