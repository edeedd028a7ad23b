#include "platform/qt/qt_instance.h"

#include <unistd.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QtGlobal>

namespace quelda {

namespace {

// The one request a later start sends.
constexpr char kShowRequest[] = "show\n";

// How long a later start waits for the copy that holds the lock to listen (it may be
// starting at this very moment), in milliseconds.
constexpr int kAnswerWaitMs = 10000;

// Where the lock and the socket live: the user's runtime folder (private, removed at
// log-out), else the temporary folder with the user id in the names.
QString RuntimePrefix() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return runtime + "/quelda-";
    return QDir::tempPath() + QString("/quelda-%1-").arg(::getuid());
}

// One name per user and data folder: links and "." or ".." in the path do not make a
// second name for the same folder.
QString InstanceKey(const std::string& dataFolder) {
    const QString given = QString::fromStdString(dataFolder);
    QString canonical = QFileInfo(given).canonicalFilePath();
    if (canonical.isEmpty()) canonical = QDir::cleanPath(QFileInfo(given).absoluteFilePath());
    const QByteArray what = QByteArray::number(::getuid()) + '\0' + canonical.toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(what, QCryptographicHash::Sha256).toHex().left(24));
}

}  // namespace

struct SingleInstance::Impl {
    QString key;
    QString lockPath;
    QString socketPath;
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<QLocalServer> server;
    std::function<void()> onShow;

    bool AskRunning() const {
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        if (!socket.waitForConnected(500)) return false;
        socket.write(kShowRequest);
        if (!socket.waitForBytesWritten(2000)) return false;
        socket.disconnectFromServer();
        if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(500);
        return true;
    }

    void Listen() {
        server = std::make_unique<QLocalServer>();
        server->setSocketOptions(QLocalServer::UserAccessOption);
        // The lock is ours, so a socket file there is a killed copy's.
        QLocalServer::removeServer(socketPath);
        if (!server->listen(socketPath)) {
            qWarning("quelda: cannot listen on %s: %s", qPrintable(socketPath),
                     qPrintable(server->errorString()));
            return;
        }
        QObject::connect(server.get(), &QLocalServer::newConnection, server.get(), [this] {
            while (QLocalSocket* client = server->nextPendingConnection()) {
                QObject::connect(client, &QLocalSocket::disconnected, client,
                                 &QObject::deleteLater);
                QObject::connect(client, &QLocalSocket::readyRead, client, [this, client] {
                    while (client->canReadLine()) {
                        if (client->readLine() == kShowRequest && onShow) onShow();
                    }
                });
            }
        });
    }
};

SingleInstance::SingleInstance(const std::string& dataFolder) : d_(std::make_unique<Impl>()) {
    d_->key = InstanceKey(dataFolder);
    const QString prefix = RuntimePrefix();
    d_->lockPath = prefix + d_->key + ".lock";
    d_->socketPath = prefix + d_->key + ".socket";
}

SingleInstance::~SingleInstance() {
    // The server first: a start after the unlock finds no socket of ours.
    d_->server.reset();
    d_->lock.reset();
}

SingleInstance::Role SingleInstance::Claim() {
    d_->lock = std::make_unique<QLockFile>(d_->lockPath);
    // A lock of a living process is never stale, however old; one of a process that
    // is gone is (QLockFile checks the process id).
    d_->lock->setStaleLockTime(0);
    const QDeadlineTimer deadline(kAnswerWaitMs);
    while (true) {
        if (d_->lock->tryLock(0)) {
            d_->Listen();
            return Role::First;
        }
        if (d_->lock->error() != QLockFile::LockFailedError) {
            // The folder cannot hold the lock: running is better than not starting.
            qWarning("quelda: cannot create %s", qPrintable(d_->lockPath));
            d_->lock.reset();
            return Role::First;
        }
        if (d_->AskRunning()) {
            d_->lock.reset();
            return Role::Running;
        }
        if (deadline.hasExpired()) break;
        QThread::msleep(50);
    }
    d_->lock.reset();
    return Role::Unknown;
}

void SingleInstance::SetOnShow(std::function<void()> onShow) {
    d_->onShow = std::move(onShow);
}

}  // namespace quelda
