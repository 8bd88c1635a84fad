#include "singleinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace sorvani::host {

namespace {

constexpr int AnswerWaitMs = 2000;
const QByteArray ShowMessage = QByteArrayLiteral("show\n");

QString socketName()
{
    // On Linux the session's runtime folder is private to the user and ends with the session,
    // so a socket left by a crash cannot outlive it. Windows pipe names are global, hence the
    // user's name (hashed: any characters are fine then) in the name.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#ifndef Q_OS_WIN
    if (!runtime.isEmpty())
        return QDir(runtime).filePath(QStringLiteral("sorvani-instance"));
#endif
    QString user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty())
        user = qEnvironmentVariable("USER");
    const QByteArray digest =
        QCryptographicHash::hash(user.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("sorvani-instance-") + QString::fromLatin1(digest);
}

} // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent), m_name(socketName()) {}

bool SingleInstance::askRunningToShow()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(AnswerWaitMs))
        return false;
    socket.write(ShowMessage);
    if (!socket.waitForBytesWritten(AnswerWaitMs))
        return false;
    // The first instance closes the connection once it has read the message.
    socket.waitForDisconnected(AnswerWaitMs);
    return true;
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // Nobody answered on it (askRunningToShow came first): what is left is a crashed
        // instance's socket file.
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine())
                    return;
                const QByteArray message = socket->readLine();
                socket->disconnectFromServer();
                if (message == ShowMessage)
                    emit showRequested();
            });
        }
    });
    return true;
}

} // namespace sorvani::host
