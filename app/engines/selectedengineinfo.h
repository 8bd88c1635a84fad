#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The speech engine that the language settings select, as the set-up card names it. The
// selection is read from the preferences when this is created and at every refresh().
class SelectedEngineInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(int sizeMb READ sizeMb NOTIFY changed)

public:
    explicit SelectedEngineInfo(QObject* parent = nullptr);

    QString displayName() const { return m_displayName; }
    int sizeMb() const { return m_sizeMb; }

    Q_INVOKABLE void refresh();

signals:
    void changed();

private:
    QString m_displayName;
    int m_sizeMb = 0;
};
