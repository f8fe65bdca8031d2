#include "platform/ScreenPicker.h"

#include <QCursor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <optional>

#include "platform/ControlImpl.h"

namespace Platform {

namespace {

enum class TBackend { None, X11, Portal };

TBackend Backend()
{
    const QString name = QGuiApplication::platformName();
    if (name == "xcb")
        return TBackend::X11;
    if (name.startsWith("wayland"))
        return TBackend::Portal;
    return TBackend::None;
}

const QString PortalService = "org.freedesktop.portal.Desktop";
const QString PortalPath = "/org/freedesktop/portal/desktop";
const QString ScreenshotInterface = "org.freedesktop.portal.Screenshot";
const QString RequestInterface = "org.freedesktop.portal.Request";
// The Screenshot portal offers PickColor from this version on.
constexpr uint PickColorVersion = 2;

// Why the desktop portal cannot pick a colour; empty when it can.
std::string PortalUnavailable()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return "Picking a colour from the screen needs a D-Bus session bus, and there is none";
    QDBusMessage ask = QDBusMessage::createMethodCall(PortalService, PortalPath,
                                                      "org.freedesktop.DBus.Properties", "Get");
    ask << ScreenshotInterface << QString("version");
    const QDBusMessage reply = bus.call(ask, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return "Picking a colour from the screen needs the desktop portal's screenshot service, "
               "which is not running";
    const QVariant version = reply.arguments().first().value<QDBusVariant>().variant();
    if (version.toUInt() < PickColorVersion)
        return "Picking a colour from the screen needs a newer desktop portal: this one cannot "
               "pick colours";
    return {};
}

std::string UnavailableHere()
{
    switch (Backend()) {
    case TBackend::X11: return {};
    case TBackend::Portal: return PortalUnavailable();
    case TBackend::None: break;
    }
    return "Picking a colour from the screen needs an X11 or Wayland desktop; this display (" +
           QGuiApplication::platformName().toStdString() + ") has no screen to read";
}

// A channel of the portal's colour, a real of 0..1, as 0..255; anything
// else is held at the nearest bound.
uint32_t Channel(double value)
{
    if (!(value > 0))  // also NaN
        return 0;
    if (value >= 1)
        return 255;
    return static_cast<uint32_t>(std::lround(value * 255));
}

// The colour of the portal's answer, (ddd) under "color"; none when it is
// missing or of another type.
std::optional<TColor> PortalColor(const QVariantMap& results)
{
    const QVariant value = results.value("color");
    if (!value.canConvert<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != "(ddd)")
        return std::nullopt;
    double red = 0, green = 0, blue = 0;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    return static_cast<TColor>(Channel(red) | Channel(green) << 8 | Channel(blue) << 16);
}

}  // namespace

namespace Detail {

class ScreenPickerImpl : public QObject {
    Q_OBJECT

public:
    explicit ScreenPickerImpl(TScreenPicker& picker) : FPicker(picker) {}
    ~ScreenPickerImpl() override { EndGrab(); }

    const std::string& Unavailable()
    {
        if (!FUnavailable)
            FUnavailable = UnavailableHere();
        return *FUnavailable;
    }

    bool Picking() const { return FPicking; }

    void Start()
    {
        if (FPicking || !Unavailable().empty())
            return;
        if (Backend() == TBackend::X11)
            StartGrab();
        else
            StartPortal();
    }

    // Ends picking and runs the event: with a colour OnPick, else OnCancel.
    void Finish(std::optional<TColor> color)
    {
        if (!FPicking)
            return;
        EndGrab();
        EndPortal();
        FPicking = false;
        if (!FPicker.CanFire())
            return;
        if (color && FPicker.OnPick)
            FPicker.OnPick(&FPicker, *color);
        else if (!color && FPicker.OnCancel)
            FPicker.OnCancel(&FPicker);
    }

public slots:
    // The portal's answer to PickColor: 0 for a colour, else cancelled.
    void Response(uint code, const QVariantMap& results)
    {
        Finish(code == 0 ? PortalColor(results) : std::nullopt);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != FGrabber)
            return false;
        switch (event->type()) {
        case QEvent::MouseMove:
            Preview(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        case QEvent::MouseButtonRelease: Release(static_cast<QMouseEvent*>(event)); return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                Finish(std::nullopt);
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride: return true;
        case QEvent::Hide: Finish(std::nullopt); return false;
        default: return false;
        }
    }

private:
    void StartGrab()
    {
        QWidget* window = FPicker.FWindow->Impl().Widget()->window();
        // Only a window on the screen can hold the grab.
        if (!window->isVisible())
            return;
        FGrabber = window;
        FTracking = window->hasMouseTracking();
        // Moves without a button pressed reach the filter only so.
        window->setMouseTracking(true);
        window->installEventFilter(this);
        window->grabMouse(Qt::CrossCursor);
        window->grabKeyboard();
        FPicking = true;
        // The preview starts where the pointer is, before it moves.
        Preview(QCursor::pos());
    }

    void EndGrab()
    {
        if (!FGrabber)
            return;
        QWidget* window = FGrabber;
        FGrabber = nullptr;
        window->removeEventFilter(this);
        window->releaseKeyboard();
        window->releaseMouse();
        window->setMouseTracking(FTracking);
    }

    void Preview(QPoint at)
    {
        const TColor color = TScreenPicker::ScreenPixel(at.x(), at.y());
        if (color != -1 && FPicker.OnPreview && FPicker.CanFire())
            FPicker.OnPreview(&FPicker, color);
    }

    void Release(const QMouseEvent* event)
    {
        if (event->button() == Qt::RightButton) {
            Finish(std::nullopt);
        } else if (event->button() == Qt::LeftButton) {
            const QPoint at = event->globalPosition().toPoint();
            const TColor color = TScreenPicker::ScreenPixel(at.x(), at.y());
            Finish(color == -1 ? std::nullopt : std::optional<TColor>(color));
        }
    }

    void StartPortal()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // The request's path follows from the token: listen before asking,
        // so that no answer comes too early.
        const QString token = "vantix" + QString::number(++FRequests);
        const QString sender = bus.baseService().mid(1).replace('.', '_');
        FRequest = PortalPath + "/request/" + sender + "/" + token;
        bus.connect(PortalService, FRequest, RequestInterface, "Response", this,
                    SLOT(Response(uint, QVariantMap)));
        QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath,
                                                           ScreenshotInterface, "PickColor");
        call << QString() << QVariantMap{{"handle_token", token}};
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, request = FRequest](QDBusPendingCallWatcher* done) {
                    done->deleteLater();
                    if (done->isError() && request == FRequest)
                        Finish(std::nullopt);
                });
        FPicking = true;
    }

    void EndPortal()
    {
        if (FRequest.isEmpty())
            return;
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.disconnect(PortalService, FRequest, RequestInterface, "Response", this,
                       SLOT(Response(uint, QVariantMap)));
        // Closes the portal's own picker when picking was cancelled here.
        bus.call(QDBusMessage::createMethodCall(PortalService, FRequest, RequestInterface, "Close"),
                 QDBus::NoBlock);
        FRequest.clear();
    }

    TScreenPicker& FPicker;
    std::optional<std::string> FUnavailable;
    bool FPicking = false;
    QPointer<QWidget> FGrabber;
    bool FTracking = false;
    QString FRequest;
    int FRequests = 0;
};

}  // namespace Detail

TScreenPicker::TScreenPicker(TControl* AOwner)
    : TComponent(AOwner), FImpl(std::make_unique<Detail::ScreenPickerImpl>(*this)), FWindow(AOwner)
{
}

TScreenPicker::~TScreenPicker() { BeginDestroy(); }

const TClassInfo& TScreenPicker::StaticClass()
{
    static const TClassInfo info{"TScreenPicker", &TComponent::StaticClass(), {}, {}};
    return info;
}

const std::string& TScreenPicker::Unavailable() const { return FImpl->Unavailable(); }

void TScreenPicker::Start() { FImpl->Start(); }

void TScreenPicker::Cancel() { FImpl->Finish(std::nullopt); }

bool TScreenPicker::Picking() const { return FImpl->Picking(); }

TColor TScreenPicker::ScreenPixel(int32_t X, int32_t Y)
{
    const QPoint at(X, Y);
    QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        return -1;
    const QRect area = screen->geometry();
    const QImage image = screen->grabWindow(0, X - area.x(), Y - area.y(), 1, 1).toImage();
    if (image.isNull())
        return -1;
    const QRgb pixel = image.pixel(0, 0);
    return static_cast<TColor>(static_cast<uint32_t>(qRed(pixel)) |
                               static_cast<uint32_t>(qGreen(pixel)) << 8 |
                               static_cast<uint32_t>(qBlue(pixel)) << 16);
}

}  // namespace Platform

#include "ScreenPicker.moc"
