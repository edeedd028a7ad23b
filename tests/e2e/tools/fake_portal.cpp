// A stand-in for the desktop portal's colour picker on a private session bus, for the
// end-to-end tests of picking where the screen cannot be read:
//   quelda_fake_portal pick R G B   answers PickColor with that colour (0..255 each)
//   quelda_fake_portal cancel       answers that the user cancelled
// It owns org.freedesktop.portal.Desktop, answers each call with the request path the
// portal documents, then sends the Response signal on that path. Every call is logged
// on standard output ("PickColor <token>") for the test to count.

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QTimer>
#include <QVariantMap>
#include <cstdio>
#include <cstdlib>

namespace {

class FakeScreenshotPortal final : public QDBusVirtualObject {
  public:
    FakeScreenshotPortal(bool cancel, double r, double g, double b)
        : cancel_(cancel), r_(r), g_(g), b_(b) {}

    QString introspect(const QString&) const override {
        return QStringLiteral(
            "<interface name=\"org.freedesktop.portal.Screenshot\">"
            "<method name=\"PickColor\"><arg type=\"s\" direction=\"in\"/>"
            "<arg type=\"a{sv}\" direction=\"in\"/><arg type=\"o\" direction=\"out\"/>"
            "</method></interface>");
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != QLatin1String("org.freedesktop.portal.Screenshot") ||
            message.member() != QLatin1String("PickColor") || message.arguments().size() != 2)
            return false;
        const QVariantMap options =
            qdbus_cast<QVariantMap>(message.arguments().at(1));
        const QString token = options.value(QStringLiteral("handle_token")).toString();
        QString sender = message.service();
        sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path =
            QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(path))));
        std::printf("PickColor %s\n", token.toUtf8().constData());
        std::fflush(stdout);

        // The answer comes a moment later, as from a user who clicks.
        QTimer::singleShot(100, [this, path, connection] {
            QDBusMessage response = QDBusMessage::createSignal(
                path, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"));
            QVariantMap results;
            if (!cancel_) {
                QDBusArgument color;
                color.beginStructure();
                color << r_ << g_ << b_;
                color.endStructure();
                results.insert(QStringLiteral("color"), QVariant::fromValue(color));
            }
            response << uint(cancel_ ? 1 : 0) << results;
            QDBusConnection(connection).send(response);
        });
        return true;
    }

  private:
    bool cancel_;
    double r_, g_, b_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool cancel = args.size() == 2 && args[1] == QLatin1String("cancel");
    if (!cancel && !(args.size() == 5 && args[1] == QLatin1String("pick"))) {
        std::fprintf(stderr, "usage: quelda_fake_portal pick R G B | cancel\n");
        return 2;
    }
    const auto unit = [&](int i) { return cancel ? 0.0 : args[i].toDouble() / 255.0; };
    FakeScreenshotPortal portal(cancel, unit(2), unit(3), unit(4));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "quelda_fake_portal: cannot serve on the session bus\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
