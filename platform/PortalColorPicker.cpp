/*
 * Asks the desktop portal over the session bus for one screen colour and passes the answer to a
 * callback. PortalUnavailable is a blocking check that needs no request object. A request first
 * listens for the portal's signal, then sends its call; the signal or a failed call leads to
 * Finish, which closes the request and runs the callback. FPath carries the state: it is set in
 * Start, cleared in Finish, and tells every other step whether the request is still open.
 */
#include "platform/PortalColorPicker.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QPointer>
#include <cmath>

namespace Platform::Detail {

namespace {

const QString Service = "org.freedesktop.portal.Desktop";
const QString Path = "/org/freedesktop/portal/desktop";
const QString ScreenshotInterface = "org.freedesktop.portal.Screenshot";
const QString RequestInterface = "org.freedesktop.portal.Request";
// The Screenshot portal offers PickColor from this version on.
constexpr uint PickColorVersion = 2;
// How long a question to the bus may take before the portal counts as gone.
constexpr int BusTimeout = 2000;

// A channel of 0..1 as 0..255; NaN counts as 0.
uint32_t Channel(double value)
{
    // Written as a negation because each comparison with NaN is false: value <= 0 would let NaN
    // through to the rounding below.
    if (!(value > 0))
        return 0;
    if (value >= 1)
        return 255;
    // Rounds to the nearest step: 0.5 gives 127.5 and so 128.
    return static_cast<uint32_t>(std::lround(value * 255));
}

}  // namespace

std::string PortalUnavailable()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return "Picking a colour from the screen needs a D-Bus session bus, and there is none";
    QDBusMessage ask =
        QDBusMessage::createMethodCall(Service, Path, "org.freedesktop.DBus.Properties", "Get");
    ask << ScreenshotInterface << QString("version");
    const QDBusMessage reply = bus.call(ask, QDBus::Block, BusTimeout);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return "Picking a colour from the screen needs the desktop portal's screenshot service, "
               "which is not running";
    // The property arrives wrapped in a variant. A reply of another type unwraps to an invalid
    // one, which reads as version 0 and so counts as too old.
    const QVariant version = reply.arguments().first().value<QDBusVariant>().variant();
    if (version.toUInt() < PickColorVersion)
        return "Picking a colour from the screen needs a newer desktop portal: this one cannot "
               "pick colours";
    return {};
}

std::optional<TColor> PortalColor(const QVariantMap& results)
{
    const QVariant value = results.value("color");
    // A D-Bus structure arrives still packed as a QDBusArgument; a missing key gives an invalid
    // variant, which fails here too.
    if (!value.canConvert<QDBusArgument>())
        return std::nullopt;
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != "(ddd)")
        return std::nullopt;
    double red = 0, green = 0, blue = 0;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    // Red goes in the lowest byte: channels 1, 0.5 and 0 give 255, 128 and 0, together 0x0080FF.
    return static_cast<TColor>(Channel(red) | Channel(green) << 8 | Channel(blue) << 16);
}

PortalColorRequest::PortalColorRequest(TDone done, QObject* parent)
    : QObject(parent), FDone(std::move(done))
{
}

PortalColorRequest::~PortalColorRequest()
{
    // Only a pending request has anything to close. The callback is not run from here.
    if (!Open())
        return;
    // Ends the portal's own picker.
    QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(Service, FPath, RequestInterface, "Close"), QDBus::NoBlock);
    Disconnect();
}

void PortalColorRequest::Start()
{
    // A second Start while open would overwrite FPath and lose track of the first request.
    if (Open())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The request's path follows from the token: listen before asking, so
    // that no answer comes too early.
    static int requests = 0;
    const QString token = "vantix" + QString::number(++requests);
    // The unique bus name loses its colon and its dots become underscores: ":1.42" gives "1_42",
    // and the first path ends in "/request/1_42/vantix1".
    const QString sender = bus.baseService().mid(1).replace('.', '_');
    FPath = Path + "/request/" + sender + "/" + token;
    bus.connect(Service, FPath, RequestInterface, "Response", this,
                SLOT(Response(uint, QVariantMap)));
    QDBusMessage call =
        QDBusMessage::createMethodCall(Service, Path, ScreenshotInterface, "PickColor");
    call << QString() << QVariantMap{{"handle_token", token}};
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, BusTimeout), this);
    // Only a failed call ends the request here; after a successful one the colour is still to come
    // through Response.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* done) {
                // Before Finish, because the callback may free this request and with it the
                // watcher, its child.
                done->deleteLater();
                if (done->isError())
                    Finish(std::nullopt);
            });
}

void PortalColorRequest::Response(uint code, const QVariantMap& results)
{
    Finish(code == 0 ? PortalColor(results) : std::nullopt);
}

void PortalColorRequest::Finish(std::optional<TColor> color)
{
    // Whichever ending comes first wins; a later one finds the path empty, so the callback runs
    // once.
    if (!Open())
        return;
    // Disconnect needs the path, so it comes before the clearing. The callback then sees a closed
    // request, and freeing it sends no Close.
    Disconnect();
    FPath.clear();
    // Last: Done may free this request.
    if (FDone)
        FDone(color);
}

void PortalColorRequest::Disconnect()
{
    QDBusConnection::sessionBus().disconnect(Service, FPath, RequestInterface, "Response", this,
                                             SLOT(Response(uint, QVariantMap)));
}

}  // namespace Platform::Detail
