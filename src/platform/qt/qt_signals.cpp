#include "platform/qt/qt_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QSessionManager>
#include <QSocketNotifier>
#include <array>
#include <cerrno>

namespace quelda {

namespace {

constexpr std::array<int, 3> kEndSignals{SIGTERM, SIGINT, SIGHUP};

// The write end of the self-pipe, for the handler: only async-signal-safe calls
// there, so it writes one byte and nothing else. -1 while no instance exists.
volatile sig_atomic_t gWriteEnd = -1;

void OnSignal(int) {
    const int savedErrno = errno;
    const int fd = gWriteEnd;
    if (fd >= 0) {
        const char byte = 1;
        // A full pipe already holds an unread request: dropping this one is fine.
        (void)!::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

struct EndRequests::Impl {
    std::function<void()> onEnd;
    int fds[2] = {-1, -1};  // [0] read in the loop, [1] written by the handler
    QSocketNotifier* notifier = nullptr;
    QObject context;  // owns the connections to the application's signals
    std::array<struct sigaction, kEndSignals.size()> previous{};
    bool installed = false;
};

EndRequests::EndRequests(std::function<void()> onEnd) : d_(std::make_unique<Impl>()) {
    d_->onEnd = std::move(onEnd);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, d_->fds) == 0) {
        d_->notifier = new QSocketNotifier(d_->fds[0], QSocketNotifier::Read, &d_->context);
        QObject::connect(d_->notifier, &QSocketNotifier::activated, &d_->context, [this] {
            char bytes[16];
            while (::read(d_->fds[0], bytes, sizeof bytes) > 0) {
            }
            d_->onEnd();
        });
        gWriteEnd = d_->fds[1];
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
            ::sigaction(kEndSignals[i], nullptr, &d_->previous[i]);
            // An ignored signal stays ignored: `nohup quelda &` must outlive its
            // terminal, and a shell's background job does not end on Ctrl + C.
            if (d_->previous[i].sa_handler == SIG_IGN) continue;
            ::sigaction(kEndSignals[i], &action, nullptr);
        }
        d_->installed = true;
    }
    // The session manager's end of session: the state is saved while the session
    // still lets us write, and the program ends by itself.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QObject::connect(gui, &QGuiApplication::commitDataRequest, &d_->context,
                         [this](QSessionManager&) { d_->onEnd(); });
    }
    // The last resort: a loop ended by anything else still saves before Qt goes.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &d_->context,
                     [this] { d_->onEnd(); });
}

EndRequests::~EndRequests() {
    if (d_->installed) {
        for (std::size_t i = 0; i < kEndSignals.size(); ++i)
            ::sigaction(kEndSignals[i], &d_->previous[i], nullptr);
        gWriteEnd = -1;
    }
    delete d_->notifier;
    d_->notifier = nullptr;
    for (int fd : d_->fds)
        if (fd >= 0) ::close(fd);
}

}  // namespace quelda
