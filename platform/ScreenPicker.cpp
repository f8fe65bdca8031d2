/*
 * Lets the user pick a colour from the screen, either by grabbing mouse and keyboard for a window
 * and reading pixels under the pointer, or by asking the desktop portal. Start chooses the way
 * from the Qt platform in use and does nothing where neither works. Both ways, and Cancel, end in
 * Finish, which lets go of the grab or request before it runs OnPick or OnCancel. Previews come
 * only from the grab, since the portal reports just its final answer.
 */
#include "platform/ScreenPicker.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <optional>

#include "platform/ControlImpl.h"
#include "platform/PortalColorPicker.h"

namespace Platform {

namespace {

enum class TBackend { None, X11, Portal };

TBackend Backend()
{
    const QString name = QGuiApplication::platformName();
    // An X11 client of a Wayland desktop reads no other client's pixels;
    // the portal serves it as any other.
    if (name == "xcb")
        return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? TBackend::X11 : TBackend::Portal;
    // A prefix test, so that variants such as "wayland-egl" count too.
    if (name.startsWith("wayland"))
        return TBackend::Portal;
    return TBackend::None;
}

// An empty text means that picking can work here; otherwise it is the reason to show.
std::string UnavailableHere()
{
    switch (Backend()) {
    case TBackend::X11: return {};
    case TBackend::Portal: return Detail::PortalUnavailable();
    case TBackend::None: break;
    }
    return "Picking a colour from the screen needs an X11 or Wayland desktop; this display (" +
           QGuiApplication::platformName().toStdString() + ") has no screen to read";
}

}  // namespace

namespace Detail {

class ScreenPickerImpl : public QObject {
public:
    explicit ScreenPickerImpl(TScreenPicker& picker) : FPicker(picker) {}
    ~ScreenPickerImpl() override { EndGrab(); }

    // Worked out on the first call and kept, so later changes on the desktop are not noticed by
    // this picker.
    const std::string& Unavailable()
    {
        if (!FUnavailable)
            FUnavailable = UnavailableHere();
        return *FUnavailable;
    }

    bool Picking() const { return FPicking; }

    void Start()
    {
        // Starting again while picking changes nothing. An unavailable screen runs no event
        // either, so callers learn of it from Unavailable or Picking.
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
        // Several endings can meet, such as a Hide after a release; the first one wins and the
        // rest stop here, so one pick runs at most one event.
        if (!FPicking)
            return;
        EndGrab();
        EndPortal();
        // Cleared before the handlers run, so a handler may call Start again and finds the grab
        // already released.
        FPicking = false;
        if (!FPicker.CanFire())
            return;
        if (color && FPicker.OnPick)
            FPicker.OnPick(&FPicker, *color);
        else if (!color && FPicker.OnCancel)
            FPicker.OnCancel(&FPicker);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // FGrabber is null outside a grab, so nothing is filtered then.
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
            // Every key press is swallowed, so typing does not reach the window's controls during
            // a pick.
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride: return true;
        // A hidden window cannot keep the grab, so picking is cancelled; the event itself still
        // goes on to the window.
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
        // Remembered so that EndGrab can put the window's own setting back.
        FTracking = window->hasMouseTracking();
        // Moves without a button pressed reach the filter only so.
        window->setMouseTracking(true);
        window->installEventFilter(this);
        window->grabMouse(Qt::CrossCursor);
        window->grabKeyboard();
        // Set before the first preview, so an OnPreview handler that calls Cancel really ends the
        // pick.
        FPicking = true;
        // The preview starts where the pointer is, before it moves.
        Preview(QCursor::pos());
    }

    void EndGrab()
    {
        if (!FGrabber)
            return;
        QWidget* window = FGrabber;
        // Cleared first, so a nested call returns at once and events caused by the release pass
        // through unfiltered.
        FGrabber = nullptr;
        window->removeEventFilter(this);
        window->releaseKeyboard();
        window->releaseMouse();
        window->setMouseTracking(FTracking);
    }

    void Preview(QPoint at)
    {
        const TColor color = TScreenPicker::ScreenPixel(at.x(), at.y());
        // -1 means no pixel could be read; black is 0 and is still previewed.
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
            // A release where no pixel can be read counts as a cancel, so the pick still ends.
            Finish(color == -1 ? std::nullopt : std::optional<TColor>(color));
        }
    }

    void StartPortal()
    {
        FPortal =
            new PortalColorRequest([this](std::optional<TColor> color) { Finish(color); }, this);
        // Set before the request starts: Finish ignores an answer that comes while FPicking is
        // false, even one given during Start.
        FPicking = true;
        FPortal->Start();
    }

    // A request that answered goes once its answer is handled; an open one
    // is closed at once.
    void EndPortal()
    {
        if (!FPortal)
            return;
        if (FPortal->Open())
            delete FPortal;
        else
            FPortal->deleteLater();
        FPortal = nullptr;
    }

    TScreenPicker& FPicker;
    std::optional<std::string> FUnavailable;
    bool FPicking = false;
    // Becomes null by itself if the window is destroyed during the grab, and EndGrab then has
    // nothing to undo.
    QPointer<QWidget> FGrabber;
    bool FTracking = false;
    QPointer<PortalColorRequest> FPortal;
};

}  // namespace Detail

TScreenPicker::TScreenPicker(TControl* AOwner)
    : TComponent(AOwner), FImpl(std::make_unique<Detail::ScreenPickerImpl>(*this)), FWindow(AOwner)
{
}

TScreenPicker::~TScreenPicker() { BeginDestroy(); }

const TClassInfo& TScreenPicker::StaticClass()
{
    // Without a create function, a form description cannot build this class; ReadChild refuses it.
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
    // grabWindow counts from the screen's own corner: on a screen starting at x = 1920, X = 2000
    // reads column 80.
    const QImage image = screen->grabWindow(0, X - area.x(), Y - area.y(), 1, 1).toImage();
    if (image.isNull())
        return -1;
    const QRgb pixel = image.pixel(0, 0);
    // Red goes in the lowest byte, then green, then blue: red 255, green 128, blue 0 gives
    // 0x0080FF. The top byte stays 0, so no colour equals -1.
    return static_cast<TColor>(static_cast<uint32_t>(qRed(pixel)) |
                               static_cast<uint32_t>(qGreen(pixel)) << 8 |
                               static_cast<uint32_t>(qBlue(pixel)) << 16);
}

}  // namespace Platform
