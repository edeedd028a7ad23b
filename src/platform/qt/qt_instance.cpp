#include "platform/qt/qt_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace quelda {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The requests a later start sends, one line each, and the running copy's answer to
// either. A copy of an earlier version knows only "show"; it closes on "dropper"
// unanswered.
constexpr char kShowRequest[] = "show\n";
constexpr char kDropperRequest[] = "dropper\n";
constexpr char kShownAnswer[] = "ok\n";
// What the serving thread hands the event loop through the pipe, one byte a request.
constexpr char kShowByte = 1;
constexpr char kDropperByte = 2;

// How long a later start waits in all for the copy that holds the lock to answer (it
// may be starting at this very moment, and answers within milliseconds once it
// listens), and the pause between two tries, in milliseconds.
constexpr int kAnswerWaitMs = 2000;
constexpr int kRetryMs = 20;

// The running copy's side: the connections it serves at once (the rest wait in the
// backlog), how long one may stay without sending its request, and the pause after an
// accept that failed for want of descriptors or memory, in milliseconds.
constexpr std::size_t kMaxClients = 8;
constexpr int kBacklog = 8;
constexpr int kIdleMs = 1000;
constexpr int kAcceptPauseMs = 100;

// A descriptor closed when it goes.
struct Fd {
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    ~Fd() { Reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    void Reset(int f = -1) {
        if (fd >= 0) ::close(fd);
        fd = f;
    }
    int Take() { return std::exchange(fd, -1); }
};

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// The folders that may hold the lock and the socket, best first: the user's runtime
// folder (private, on local storage, emptied at log-out), the temporary folder with
// the user id in the name, the user's cache folder. Only absolute paths count.
std::vector<std::string> FolderCandidates() {
    std::vector<std::string> folders;
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    if (!runtime.empty() && runtime[0] == '/') folders.push_back(runtime + "/quelda");
    std::string temporary = Environment("TMPDIR");
    if (temporary.empty() || temporary[0] != '/') temporary = "/tmp";
    folders.push_back(temporary + "/quelda-" + std::to_string(::geteuid()));
    std::string cache = Environment("XDG_CACHE_HOME");
    if (cache.empty() || cache[0] != '/') {
        const std::string home = Environment("HOME");
        cache = !home.empty() && home[0] == '/' ? home + "/.cache" : std::string();
    }
    if (!cache.empty()) {
        ::mkdir(cache.c_str(), 0700);  // the cache folder itself may not exist yet
        folders.push_back(cache + "/quelda");
    }
    return folders;
}

// Why a folder cannot hold the lock and the socket, "" when it can: it must be a
// folder (not a link to one) of this user that no one else may enter.
std::string FolderFault(const struct stat& st) {
    if (!S_ISDIR(st.st_mode)) return "it is not a folder";
    if (st.st_uid != ::geteuid()) return "it belongs to another user";
    if ((st.st_mode & 077) != 0) return "other users may use it";
    return {};
}

// Opens `path` as this user's private folder, made (0700) when missing; -1 with the
// reason in `why` otherwise. Checked on the path without following a link, and again
// on the open folder, which must be the same one.
int OpenPrivateFolder(const std::string& path, std::string& why) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        why = std::strerror(errno);
        return -1;
    }
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0) {
        why = std::strerror(errno);
        return -1;
    }
    if (why = FolderFault(named); !why.empty()) return -1;
    Fd folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat opened {};
    if (folder.fd < 0 || ::fstat(folder.fd, &opened) != 0) {
        why = std::strerror(errno);
        return -1;
    }
    if (why = FolderFault(opened); !why.empty()) return -1;
    if (opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
        why = "it was replaced while it was opened";
        return -1;
    }
    return folder.Take();
}

// Takes whatever stands at `name` in our private folder away (a folder or link left
// by an earlier run): unlinked, removed when an empty folder, else renamed aside.
void RemoveEntry(int folder, const std::string& name) {
    if (::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT) return;
    if (::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT) return;
    const std::string aside = "." + name + "." + std::to_string(::getpid()) + ".old";
    ::renameat(folder, name.c_str(), folder, aside.c_str());
}

// One name per user and data folder: links and "." or ".." in the path do not make a
// second name for the same folder.
std::string InstanceKey(const std::string& dataFolder) {
    const QString given = QString::fromStdString(dataFolder);
    QString canonical = QFileInfo(given).canonicalFilePath();
    if (canonical.isEmpty()) canonical = QDir::cleanPath(QFileInfo(given).absoluteFilePath());
    const QByteArray what = QByteArray::number(::getuid()) + '\0' + canonical.toUtf8();
    return QCryptographicHash::hash(what, QCryptographicHash::Sha256)
        .toHex()
        .left(24)
        .toStdString();
}

int MsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1 << 20));
}

enum class Answer { Shown, NoServer, Silent };

}  // namespace

// The lock is an flock() on a file of its own: the kernel lets it go with the process,
// so a killed copy never leaves a lock behind. The socket is a plain Unix socket served
// by a thread of its own: it answers a later start within milliseconds even while the
// program starts or is busy, and hands the request to the event loop through a pipe.
struct SingleInstance::Impl {
    std::string key;
    std::string folderPath;
    Fd folder;
    Fd lock;
    Fd server;
    bool bound = false;  // the socket file is ours to remove
    sockaddr_un address{};
    Fd wakeRead, wakeWrite;  // the serving thread's show requests, one byte each
    Fd stopRead, stopWrite;  // tells the serving thread to end
    std::thread serving;
    std::unique_ptr<QSocketNotifier> wakeWatch;
    std::function<void()> onShow;
    std::function<void()> onDropper;
    // Set once the program stops serving show requests (its end has begun): a later
    // start is then let go unanswered and asks again until the lock is free.
    std::atomic<bool> ending{false};

    std::string LockName() const { return key + ".lock"; }
    std::string SocketName() const { return key + ".socket"; }

    // The socket's address: its path, or where that is longer than a socket address
    // holds (108 bytes), the same file reached through the open folder.
    bool MakeAddress() {
        std::memset(&address, 0, sizeof address);
        address.sun_family = AF_UNIX;
        std::string path = folderPath + "/" + SocketName();
        if (path.size() >= sizeof address.sun_path)
            path = "/proc/self/fd/" + std::to_string(folder.fd) + "/" + SocketName();
        if (path.size() >= sizeof address.sun_path) return false;
        std::memcpy(address.sun_path, path.data(), path.size());
        return true;
    }

    // The first of the candidate folders that is this user's own and holds a lock file
    // of this user; a refused one is named on the error stream.
    bool OpenLock() {
        for (const std::string& path : FolderCandidates()) {
            std::string why;
            Fd dir(OpenPrivateFolder(path, why));
            if (dir.fd >= 0) {
                const int fd = OpenLockIn(dir.fd, why);
                if (fd >= 0) {
                    folderPath = path;
                    folder.Reset(dir.Take());
                    lock.Reset(fd);
                    return true;
                }
            }
            qWarning("quelda: not using %s for the single-instance lock: %s", path.c_str(),
                     why.c_str());
        }
        return false;
    }

    int OpenLockIn(int dir, std::string& why) const {
        const std::string name = LockName();
        for (int attempt = 0; attempt < 2; ++attempt) {
            Fd fd(::openat(dir, name.c_str(),
                           O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
            struct stat st {};
            if (fd.fd >= 0 && ::fstat(fd.fd, &st) == 0) {
                if (st.st_uid != ::geteuid()) {
                    why = name + " belongs to another user";
                    return -1;
                }
                if (S_ISREG(st.st_mode)) return fd.Take();
            } else if (errno != ELOOP && errno != EISDIR && errno != ENXIO) {
                why = std::strerror(errno);
                return -1;
            }
            // Our folder: a link, folder or other odd entry there is an earlier run's.
            RemoveEntry(dir, name);
        }
        why = "cannot make " + name;
        return -1;
    }

    // A later start's question to the copy that holds the lock.
    Answer Ask(Clock::time_point deadline, const char* request) const {
        const Fd s(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (s.fd < 0) return Answer::NoServer;
        // Not listening (yet), or its backlog is full (EAGAIN): asked again later.
        if (::connect(s.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return Answer::NoServer;
        const std::size_t n = std::strlen(request);
        if (::send(s.fd, request, n, MSG_NOSIGNAL) != static_cast<ssize_t>(n))
            return Answer::NoServer;
        std::string received;
        while (true) {
            pollfd p{s.fd, POLLIN, 0};
            const int left = MsUntil(deadline);
            if (left == 0 || ::poll(&p, 1, left) == 0) return Answer::Silent;
            char buffer[16];
            const ssize_t got = ::read(s.fd, buffer, sizeof buffer);
            if (got > 0) {
                received.append(buffer, static_cast<std::size_t>(got));
                if (received.find(kShownAnswer) != std::string::npos) return Answer::Shown;
                if (received.size() > 64) return Answer::NoServer;
            } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                // Closed unanswered (a copy that is ending, or too busy): ask again.
                return Answer::NoServer;
            }
        }
    }

    void Listen() {
        int wake[2], stop[2];
        Fd s(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (!MakeAddress() || s.fd < 0 || ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
            qWarning("quelda: cannot listen in %s", folderPath.c_str());
            return;
        }
        wakeRead.Reset(wake[0]);
        wakeWrite.Reset(wake[1]);
        if (::pipe2(stop, O_CLOEXEC | O_NONBLOCK) != 0) return;
        stopRead.Reset(stop[0]);
        stopWrite.Reset(stop[1]);
        // The lock is ours, so whatever is at the socket's name is an earlier copy's.
        RemoveEntry(folder.fd, SocketName());
        // The folder admits no one else; the socket is made without rights for others too.
        const mode_t old = ::umask(077);
        bound = ::bind(s.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::umask(old);
        if (!bound || ::listen(s.fd, kBacklog) != 0) {
            qWarning("quelda: cannot listen on %s/%s: %s", folderPath.c_str(), SocketName().c_str(),
                     std::strerror(errno));
            return;
        }
        server.Reset(s.Take());
        try {
            serving = std::thread([this] { Serve(); });
        } catch (const std::system_error&) {
            qWarning("quelda: cannot serve later starts");
        }
        WatchRequests();
    }

    // The serving thread: a bounded number of connections, each closed after its
    // request or kIdleMs; an accept that fails for want of descriptors waits a moment
    // instead of being tried again at once.
    void Serve() {
        struct Client {
            int fd;
            Clock::time_point until;
            std::string received;
        };
        std::vector<Client> clients;
        std::vector<pollfd> watched;
        Clock::time_point acceptFrom{};
        while (true) {
            const Clock::time_point now = Clock::now();
            const bool accepting = clients.size() < kMaxClients && now >= acceptFrom;
            watched.assign({{stopRead.fd, POLLIN, 0}, {accepting ? server.fd : -1, POLLIN, 0}});
            Clock::time_point wake = Clock::time_point::max();
            if (!accepting && clients.size() < kMaxClients) wake = acceptFrom;
            for (const Client& c : clients) {
                watched.push_back({c.fd, POLLIN, 0});
                wake = std::min(wake, c.until);
            }
            const int timeout = wake == Clock::time_point::max() ? -1 : MsUntil(wake) + 1;
            if (::poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) break;
            if (watched[0].revents != 0) break;
            if (watched[1].revents & POLLIN) {
                const int c = ::accept4(server.fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (c >= 0) {
                    clients.push_back({c, Clock::now() + milliseconds(kIdleMs), {}});
                } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR &&
                           errno != ECONNABORTED) {
                    acceptFrom = Clock::now() + milliseconds(kAcceptPauseMs);
                }
            }
            const Clock::time_point after = Clock::now();
            std::vector<Client> kept;
            for (std::size_t i = 0; i < clients.size(); ++i) {
                Client& c = clients[i];
                const short events = watched[i + 2].revents;  // watched in the same order
                bool done = after >= c.until;
                if (!done && events != 0) done = ReadRequest(c.fd, c.received);
                if (done) {
                    ::close(c.fd);
                } else {
                    kept.push_back(std::move(c));
                }
            }
            clients = std::move(kept);
        }
        for (const Client& c : clients) ::close(c.fd);
    }

    // Reads what a client sent; true when its connection is done with (answered,
    // closed, or sending what is no request).
    bool ReadRequest(int c, std::string& received) const {
        char buffer[256];
        const ssize_t n = ::read(c, buffer, sizeof buffer);
        if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
        if (n == 0) return true;
        received.append(buffer, static_cast<std::size_t>(n));
        const std::size_t end = received.find('\n');
        if (end == std::string::npos) return received.size() > 64;
        const std::string_view line = std::string_view(received).substr(0, end + 1);
        const bool show = line == kShowRequest;
        const bool dropper = line == kDropperRequest;
        if ((!show && !dropper) || ending) return true;
        ::send(c, kShownAnswer, sizeof kShownAnswer - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        // The pipe holds a request until the event loop reads it; a full pipe already
        // holds several.
        const char what = dropper ? kDropperByte : kShowByte;
        [[maybe_unused]] const ssize_t w = ::write(wakeWrite.fd, &what, 1);
        return true;
    }

    /// Watches the serving thread's requests in the event loop, once there is an
    /// application to run one; until then they wait in the pipe.
    void WatchRequests() {
        if (wakeRead.fd < 0 || wakeWatch || !QCoreApplication::instance()) return;
        wakeWatch = std::make_unique<QSocketNotifier>(wakeRead.fd, QSocketNotifier::Read);
        QObject::connect(wakeWatch.get(), &QSocketNotifier::activated, wakeWatch.get(), [this] {
            char buffer[64];
            bool show = false, dropper = false;
            ssize_t got = 0;
            while ((got = ::read(wakeRead.fd, buffer, sizeof buffer)) > 0) {
                for (ssize_t i = 0; i < got; ++i)
                    (buffer[i] == kDropperByte ? dropper : show) = true;
            }
            // Without a dropper handler a dropper request shows the window.
            if (dropper && !onDropper) show = true;
            if (show && onShow) onShow();
            if (dropper && onDropper) onDropper();
        });
    }

    void Release() {
        if (serving.joinable()) {
            const char one = 1;
            [[maybe_unused]] const ssize_t w = ::write(stopWrite.fd, &one, 1);
            serving.join();
        }
        wakeWatch.reset();
        server.Reset();
        // The socket file goes before the lock: a start after the unlock finds no
        // socket of ours.
        if (bound) ::unlinkat(folder.fd, SocketName().c_str(), 0);
        bound = false;
        lock.Reset();
        folder.Reset();
    }
};

SingleInstance::SingleInstance(const std::string& dataFolder) : d_(std::make_unique<Impl>()) {
    d_->key = InstanceKey(dataFolder);
}

SingleInstance::~SingleInstance() {
    d_->Release();
}

SingleInstance::Role SingleInstance::Claim(Request request) {
    const char* line = request == Request::Dropper ? kDropperRequest : kShowRequest;
    if (!d_->OpenLock()) {
        // No folder can hold the lock: running is better than not starting.
        qWarning(
            "quelda: no private folder for the single-instance lock; not checking for "
            "another copy");
        return Role::First;
    }
    const bool addressed = d_->MakeAddress();
    const Clock::time_point deadline = Clock::now() + milliseconds(kAnswerWaitMs);
    while (true) {
        if (::flock(d_->lock.fd, LOCK_EX | LOCK_NB) == 0) {
            d_->Listen();
            return Role::First;
        }
        // The holder may be starting at this very moment, not yet listening.
        const Answer answer = addressed ? d_->Ask(deadline, line) : Answer::NoServer;
        if (answer == Answer::Shown) {
            d_->Release();
            return Role::Running;
        }
        if (answer == Answer::Silent || MsUntil(deadline) == 0) break;
        std::this_thread::sleep_for(milliseconds(std::min(kRetryMs, MsUntil(deadline))));
    }
    d_->Release();
    return Role::Stuck;
}

bool SingleInstance::TryHold() {
    if (!d_->OpenLock()) return true;  // as Claim: no lock is better than no work
    if (::flock(d_->lock.fd, LOCK_EX | LOCK_NB) == 0) return true;
    d_->Release();
    return false;
}

void SingleInstance::SetOnShow(std::function<void()> onShow) {
    if (d_->onShow && !onShow) d_->ending = true;
    d_->onShow = std::move(onShow);
    d_->WatchRequests();
}

void SingleInstance::SetOnDropper(std::function<void()> onDropper) {
    d_->onDropper = std::move(onDropper);
}

void SingleInstance::Release() {
    d_->Release();
}

}  // namespace quelda
