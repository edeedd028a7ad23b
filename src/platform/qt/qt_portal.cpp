#include "platform/qt/qt_portal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <cmath>
#include <utility>

namespace quelda {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kObject = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

// How long a request may stay unanswered: the user is choosing a pixel, so minutes;
// a portal that never answers must still not leave the dropper waiting for ever.
constexpr int kAnswerLimitMs = 5 * 60 * 1000;

// 0.0..1.0 to 0..255; values outside (a faulty portal) are clamped.
int Channel(double v) {
    if (!(v > 0.0)) return 0;  // also NaN
    if (v >= 1.0) return 255;
    return static_cast<int>(std::lround(v * 255.0));
}

// One request: subscribed to its Response before the call goes out, so that an
// answer cannot slip past; answers `done` once and then deletes itself.
class PortalRequest final : public QObject {
    Q_OBJECT

  public:
    explicit PortalRequest(std::function<void(const DesktopPick&)> done)
        : done_(std::move(done)) {
        limit_.setSingleShot(true);
        connect(&limit_, &QTimer::timeout, this,
                [this] { Fail("The desktop's colour picker did not answer"); });
    }

    void Start() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            FailLater("No D-Bus session bus for the desktop's colour picker");
            return;
        }
        static unsigned serial = 0;
        const QString token = QStringLiteral("quelda%1").arg(++serial);
        // The portal's documented request path: the caller's unique name without the
        // ":" and with "." as "_", then the token.
        QString sender = bus.baseService();
        sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
        Listen(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                   .arg(sender, token));

        QDBusMessage call = QDBusMessage::createMethodCall(kService, kObject, kScreenshot,
                                                           QStringLiteral("PickColor"));
        QVariantMap options;
        options.insert(QStringLiteral("handle_token"), token);
        call << QString() << options;
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher* w) {
                    w->deleteLater();
                    const QDBusPendingReply<QDBusObjectPath> reply = *w;
                    if (reply.isError()) {
                        Fail(QStringLiteral("The desktop's colour picker is not available (%1)")
                                 .arg(reply.error().name()));
                        return;
                    }
                    // Older portals answer on a path of their own choosing.
                    if (reply.value().path() != path_) Listen(reply.value().path());
                });
        limit_.start(kAnswerLimitMs);
    }

  public slots:
    void Response(uint response, const QVariantMap& results) {
        if (response == 1) {
            Finish({DesktopPick::Outcome::Cancelled, 0, {}});
            return;
        }
        const QVariant color = results.value(QStringLiteral("color"));
        if (response != 0 || !color.canConvert<QDBusArgument>()) {
            Fail("The desktop's colour picker failed");
            return;
        }
        const QDBusArgument arg = color.value<QDBusArgument>();
        double r = 0, g = 0, b = 0;
        arg.beginStructure();
        arg >> r >> g >> b;
        arg.endStructure();
        Finish({DesktopPick::Outcome::Picked, PackRgb(Channel(r), Channel(g), Channel(b)), {}});
    }

  private:
    void Listen(const QString& path) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!path_.isEmpty())
            bus.disconnect(kService, path_, kRequest, QStringLiteral("Response"), this,
                           SLOT(Response(uint, QVariantMap)));
        path_ = path;
        bus.connect(kService, path_, kRequest, QStringLiteral("Response"), this,
                    SLOT(Response(uint, QVariantMap)));
    }
    void Fail(const QString& why) {
        Finish({DesktopPick::Outcome::Failed, 0, why.toStdString()});
    }
    // From the event loop, as every answer comes.
    void FailLater(const char* why) {
        QTimer::singleShot(0, this, [this, why] { Fail(QString::fromLatin1(why)); });
    }
    void Finish(const DesktopPick& answer) {
        if (!done_) return;
        limit_.stop();
        auto done = std::move(done_);
        done_ = nullptr;
        deleteLater();
        done(answer);
    }

    std::function<void(const DesktopPick&)> done_;
    QString path_;
    QTimer limit_;
};

}  // namespace

bool WaylandSession() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qEnvironmentVariable("XDG_SESSION_TYPE").compare(QStringLiteral("wayland"),
                                                            Qt::CaseInsensitive) == 0;
}

void PickColorThroughPortal(std::function<void(const DesktopPick&)> done) {
    (new PortalRequest(std::move(done)))->Start();
}

}  // namespace quelda

#include "qt_portal.moc"
