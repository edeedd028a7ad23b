// A stand-in for the desktop portal's colour picker on a private session bus, for the
// end-to-end tests of picking where the screen cannot be read:
//   quelda_fake_portal ANSWER...
// The n-th PickColor call gets the n-th ANSWER (the last one repeats):
//   pick:R,G,B     the colour R, G, B (0..255 each), as a real portal sends it
//   ddd:R,G,B      a colour of three doubles as written ("nan", "2.0", "-1", ...)
//   iii sss ad     three integers, three strings, an array of three doubles
//   dd vvv         a struct of two doubles, a struct of three variants
//   none           an answer without a "color" entry
//   cancel         the user cancelled
//   silent         no answer at all (the user is still choosing)
// It owns org.freedesktop.portal.Desktop, answers each call with the request path the
// portal documents, then sends the Response signal on that path. Every call is logged
// on standard output ("PickColor <token>", "Close <request path>") for the test.

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QTimer>
#include <QVariantMap>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

const QString kObject = QStringLiteral("/org/freedesktop/portal/desktop");

// The "color" entry of an answer, or an invalid QVariant for none.
QVariant Color(const QString& kind, const QStringList& values) {
    QDBusArgument color;
    if (kind == QLatin1String("pick") || kind == QLatin1String("ddd")) {
        const bool bytes = kind == QLatin1String("pick");
        color.beginStructure();
        for (const QString& v : values) {
            const double d = std::strtod(v.toLatin1().constData(), nullptr);
            color << (bytes ? d / 255.0 : d);
        }
        color.endStructure();
    } else if (kind == QLatin1String("iii")) {
        color.beginStructure();
        color << 255 << 0 << 0;
        color.endStructure();
    } else if (kind == QLatin1String("sss")) {
        color.beginStructure();
        color << QStringLiteral("1.0") << QStringLiteral("0.0") << QStringLiteral("0.0");
        color.endStructure();
    } else if (kind == QLatin1String("ad")) {
        color.beginArray(QMetaType::fromType<double>());
        color << 1.0 << 0.0 << 0.0;
        color.endArray();
    } else if (kind == QLatin1String("dd")) {
        color.beginStructure();
        color << 1.0 << 0.0;
        color.endStructure();
    } else if (kind == QLatin1String("vvv")) {
        color.beginStructure();
        color << QDBusVariant(1.0) << QDBusVariant(0.0) << QDBusVariant(0.0);
        color.endStructure();
    } else {
        return {};
    }
    return QVariant::fromValue(color);
}

class FakeScreenshotPortal final : public QDBusVirtualObject {
  public:
    explicit FakeScreenshotPortal(QStringList answers) : answers_(std::move(answers)) {}

    QString introspect(const QString&) const override {
        return QStringLiteral(
            "<interface name=\"org.freedesktop.portal.Screenshot\">"
            "<method name=\"PickColor\"><arg type=\"s\" direction=\"in\"/>"
            "<arg type=\"a{sv}\" direction=\"in\"/><arg type=\"o\" direction=\"out\"/>"
            "</method></interface>");
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() == QLatin1String("org.freedesktop.portal.Request") &&
            message.member() == QLatin1String("Close")) {
            std::printf("Close %s\n", message.path().toUtf8().constData());
            std::fflush(stdout);
            connection.send(message.createReply());
            return true;
        }
        if (message.path() != kObject ||
            message.interface() != QLatin1String("org.freedesktop.portal.Screenshot") ||
            message.member() != QLatin1String("PickColor") || message.arguments().size() != 2)
            return false;
        const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().at(1));
        const QString token = options.value(QStringLiteral("handle_token")).toString();
        QString sender = message.service();
        sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path =
            QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(path))));
        std::printf("PickColor %s\n", token.toUtf8().constData());
        std::fflush(stdout);

        const QString answer = answers_.at(std::min<qsizetype>(calls_++, answers_.size() - 1));
        const QString kind = answer.section(QLatin1Char(':'), 0, 0);
        if (kind == QLatin1String("silent")) return true;
        // The answer comes a moment later, as from a user who clicks.
        QTimer::singleShot(100, [answer, kind, path, connection] {
            QDBusMessage response = QDBusMessage::createSignal(
                path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            const bool cancel = kind == QLatin1String("cancel");
            QVariantMap results;
            const QVariant color =
                Color(kind, answer.section(QLatin1Char(':'), 1).split(QLatin1Char(',')));
            if (!cancel && color.isValid()) results.insert(QStringLiteral("color"), color);
            response << uint(cancel ? 1 : 0) << results;
            QDBusConnection(connection).send(response);
        });
        return true;
    }

  private:
    QStringList answers_;
    qsizetype calls_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList answers = app.arguments();
    answers.removeFirst();
    if (answers.isEmpty()) {
        std::fprintf(stderr, "usage: quelda_fake_portal ANSWER... (see fake_portal.cpp)\n");
        return 2;
    }
    FakeScreenshotPortal portal(answers);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The whole tree: the request objects below the portal take Close.
    if (!bus.registerVirtualObject(kObject, &portal, QDBusConnection::SubPath) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "quelda_fake_portal: cannot serve on the session bus\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
