#include "platform/qt/qt_portal.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <algorithm>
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

// A portal's colour may miss 0.0..1.0 by a rounding error (a channel worked out in
// single precision, or as 8 bits / 255); further out it is not a colour.
constexpr double kChannelSlack = 1e-6;

// The D-Bus type of a "color" entry as the bus carries it: "" when it is missing.
QString SignatureOf(const QVariant& value) {
    if (!value.isValid()) return {};
    if (value.userType() == qMetaTypeId<QDBusArgument>())
        return value.value<QDBusArgument>().currentSignature();
    // Basic types and string lists arrive as plain values.
    const char* signature = QDBusMetaType::typeToSignature(value.metaType());
    return signature != nullptr ? QString::fromLatin1(signature) : value.typeName();
}

// One request: subscribed to its Response before the call goes out, so that an
// answer cannot slip past; answers `done` once and then deletes itself. A child of the
// application, so that one still open at the end is freed with it.
class PortalRequest final : public QObject {
    Q_OBJECT

  public:
    explicit PortalRequest(std::function<void(const DesktopPick&)> done)
        : QObject(QCoreApplication::instance()), done_(std::move(done)) {
        limit_.setSingleShot(true);
        connect(&limit_, &QTimer::timeout, this,
                [this] { Fail("The desktop's colour picker did not answer"); });
        // While the bus still works: the picker the portal shows goes away with the
        // program, and nothing answers into windows that are being taken down.
        if (QCoreApplication* app = QCoreApplication::instance())
            connect(app, &QCoreApplication::aboutToQuit, this, &PortalRequest::Abandon);
    }
    ~PortalRequest() override { Abandon(); }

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
        Listen(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token));

        QDBusMessage call = QDBusMessage::createMethodCall(kService, kObject, kScreenshot,
                                                           QStringLiteral("PickColor"));
        QVariantMap options;
        options.insert(QStringLiteral("handle_token"), token);
        call << QString() << options;
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher* w) {
                    w->deleteLater();
                    if (!done_) return;  // answered or abandoned meanwhile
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
        if (response != 0) {
            Fail(QStringLiteral("The desktop's colour picker failed"));
            return;
        }
        // The answer comes from another program: its type is checked before a value is
        // read, since libdbus aborts the process on a read of the wrong type.
        const QVariant color = results.value(QStringLiteral("color"));
        const QString signature = SignatureOf(color);
        if (signature.isEmpty()) {
            Fail(QStringLiteral("The desktop's colour picker answered without a colour"));
            return;
        }
        if (signature != QLatin1String("(ddd)")) {
            Fail(QStringLiteral("The desktop's colour picker answered a colour of the wrong "
                                "type (%1, not three numbers)")
                     .arg(signature));
            return;
        }
        const QDBusArgument arg = color.value<QDBusArgument>();
        double r = 0, g = 0, b = 0;
        arg.beginStructure();
        arg >> r >> g >> b;
        arg.endStructure();
        Finish(PortalColor(r, g, b));
    }

  private:
    // The program ends with the request open: the portal may close its picker, and
    // `done` never runs.
    void Abandon() {
        if (!done_) return;
        done_ = nullptr;
        limit_.stop();
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (path_.isEmpty() || !bus.isConnected()) return;
        bus.disconnect(kService, path_, kRequest, QStringLiteral("Response"), this,
                       SLOT(Response(uint, QVariantMap)));
        bus.send(
            QDBusMessage::createMethodCall(kService, path_, kRequest, QStringLiteral("Close")));
    }
    void Listen(const QString& path) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!path_.isEmpty())
            bus.disconnect(kService, path_, kRequest, QStringLiteral("Response"), this,
                           SLOT(Response(uint, QVariantMap)));
        path_ = path;
        bus.connect(kService, path_, kRequest, QStringLiteral("Response"), this,
                    SLOT(Response(uint, QVariantMap)));
    }
    void Fail(const QString& why) { Finish({DesktopPick::Outcome::Failed, 0, why.toStdString()}); }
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
           qEnvironmentVariable("XDG_SESSION_TYPE")
                   .compare(QStringLiteral("wayland"), Qt::CaseInsensitive) == 0;
}

void PickColorThroughPortal(std::function<void(const DesktopPick&)> done) {
    (new PortalRequest(std::move(done)))->Start();
}

DesktopPick PortalColor(double red, double green, double blue) {
    const double units[] = {red, green, blue};
    int channels[3] = {};
    for (int i = 0; i < 3; ++i) {
        const double v = units[i];
        // Also false for NaN.
        if (!(v >= -kChannelSlack && v <= 1.0 + kChannelSlack)) {
            return {DesktopPick::Outcome::Failed, 0,
                    QStringLiteral("The desktop's colour picker answered a colour out of range "
                                   "(%1, %2, %3)")
                        .arg(red, 0, 'g', 10)
                        .arg(green, 0, 'g', 10)
                        .arg(blue, 0, 'g', 10)
                        .toStdString()};
        }
        channels[i] = static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
    }
    return {DesktopPick::Outcome::Picked, PackRgb(channels[0], channels[1], channels[2]), {}};
}

}  // namespace quelda

#include "qt_portal.moc"
