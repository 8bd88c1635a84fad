#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace sorvani::host {

// One program per user session. The first start listens on a local socket named for the
// user (inside the session's runtime folder where there is one); a later start finds it
// there, asks it to come to the front, and ends.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(QObject* parent = nullptr);

    // True when another instance of this session answered and was asked to show itself.
    bool askRunningToShow();
    // Starts listening for later starts; false when the socket cannot be made (the program
    // then runs without the guard rather than not at all).
    bool listen();

signals:
    void showRequested();

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
};

} // namespace sorvani::host
