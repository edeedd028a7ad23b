#include "platform/qt/qt_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <QtGlobal>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <string>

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

// A local stream socket's address; false when the path does not fit.
bool SocketAddress(const QByteArray& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

// A descriptor closed when it goes.
struct Fd {
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

}  // namespace

// The lock is an flock() on a file of its own: the kernel lets it go with the process,
// so a killed copy never leaves a lock behind. The socket is a plain Unix socket whose
// connections the event loop watches.
struct SingleInstance::Impl {
    QByteArray lockPath;
    QByteArray socketPath;
    std::unique_ptr<Fd> lock;
    std::unique_ptr<Fd> server;
    std::unique_ptr<QSocketNotifier> serverWatch;
    struct Client {
        std::unique_ptr<Fd> fd;
        std::unique_ptr<QSocketNotifier> watch;
        QByteArray received;
    };
    std::map<int, Client> clients;
    std::function<void()> onShow;

    bool AskRunning() const {
        sockaddr_un address;
        if (!SocketAddress(socketPath, address)) return false;
        const Fd s(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (s.fd < 0) return false;
        if (::connect(s.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return false;
        const std::size_t n = sizeof kShowRequest - 1;
        return ::send(s.fd, kShowRequest, n, MSG_NOSIGNAL) == static_cast<ssize_t>(n);
    }

    void Listen() {
        sockaddr_un address;
        Fd s(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (!SocketAddress(socketPath, address) || s.fd < 0) {
            qWarning("quelda: cannot listen on %s", socketPath.constData());
            return;
        }
        // The lock is ours, so a socket file there is a killed copy's.
        ::unlink(socketPath.constData());
        // Only this user may connect: the socket is made with no rights for others.
        const mode_t old = ::umask(077);
        const bool bound =
            ::bind(s.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::umask(old);
        if (!bound || ::listen(s.fd, 8) != 0) {
            qWarning("quelda: cannot listen on %s: %s", socketPath.constData(),
                     std::strerror(errno));
            return;
        }
        server = std::make_unique<Fd>(s.fd);
        s.fd = -1;
        Serve();
    }

    /// Watches the socket in the event loop, once there is an application to run one;
    /// until then a later start's connection waits in the socket's backlog.
    void Serve() {
        if (!server || serverWatch || !QCoreApplication::instance()) return;
        serverWatch = std::make_unique<QSocketNotifier>(server->fd, QSocketNotifier::Read);
        QObject::connect(serverWatch.get(), &QSocketNotifier::activated, serverWatch.get(),
                         [this] { Accept(); });
    }

    void Accept() {
        while (true) {
            const int c = ::accept4(server->fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (c < 0) return;
            Client& client = clients[c];
            client.fd = std::make_unique<Fd>(c);
            client.watch = std::make_unique<QSocketNotifier>(c, QSocketNotifier::Read);
            QObject::connect(client.watch.get(), &QSocketNotifier::activated, client.watch.get(),
                             [this, c] { Read(c); });
        }
    }

    void Read(int c) {
        auto it = clients.find(c);
        if (it == clients.end()) return;
        char buffer[256];
        bool show = false;
        ssize_t n = 0;
        while ((n = ::read(c, buffer, sizeof buffer)) > 0) {
            it->second.received.append(buffer, static_cast<int>(n));
            // A request is one line; anything else is dropped line by line, and a
            // client that never ends a line cannot make the buffer grow without end.
            int end = 0;
            while ((end = it->second.received.indexOf('\n')) >= 0) {
                if (it->second.received.left(end + 1) == kShowRequest) show = true;
                it->second.received.remove(0, end + 1);
            }
            if (it->second.received.size() > 64) it->second.received.clear();
        }
        const bool done = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
        if (done) {
            // Deleted later: this runs inside the notifier's own signal.
            it->second.watch->setEnabled(false);
            it->second.watch.release()->deleteLater();
            clients.erase(it);
        }
        if (show && onShow) onShow();
    }
};

SingleInstance::SingleInstance(const std::string& dataFolder) : d_(std::make_unique<Impl>()) {
    const QString key = InstanceKey(dataFolder);
    const QString prefix = RuntimePrefix();
    d_->lockPath = QFile::encodeName(prefix + key + ".lock");
    d_->socketPath = QFile::encodeName(prefix + key + ".socket");
}

SingleInstance::~SingleInstance() {
    // The server first (its socket file goes): a start after the unlock finds no
    // socket of ours.
    d_->clients.clear();
    d_->serverWatch.reset();
    if (d_->server) ::unlink(d_->socketPath.constData());
    d_->server.reset();
    d_->lock.reset();
}

SingleInstance::Role SingleInstance::Claim() {
    const int fd = ::open(d_->lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        // The folder cannot hold the lock: running is better than not starting.
        qWarning("quelda: cannot create %s: %s", d_->lockPath.constData(), std::strerror(errno));
        return Role::First;
    }
    d_->lock = std::make_unique<Fd>(fd);
    const QDeadlineTimer deadline(kAnswerWaitMs);
    while (true) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            d_->Listen();
            return Role::First;
        }
        // The holder may be starting at this very moment, not yet listening.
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
    d_->Serve();
}

}  // namespace quelda
