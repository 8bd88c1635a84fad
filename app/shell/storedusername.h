#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The stored user name (sv_user) for the home screen's "Logged in as" line, read when this is
// created and at every refresh(); empty when none is stored.
class StoredUserName : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)

public:
    explicit StoredUserName(QObject* parent = nullptr);

    QString name() const { return m_name; }

    Q_INVOKABLE void refresh();

signals:
    void nameChanged();

private:
    QString m_name;
};
