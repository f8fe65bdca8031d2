#include "platform/Form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/CheckBox.h"
#include "platform/ControlImpl.h"
#include "platform/GroupBox.h"
#include "platform/RadioGroup.h"
#include "platform/Reader.h"

namespace Platform {

namespace Detail {

// The local event loop of one ShowModal call, on its stack. FormFreed tells
// the call that its form was freed while the loop ran, so that it touches
// the form no more.
class ModalLoop : public QEventLoop {
public:
    bool FormFreed = false;
};

}  // namespace Detail

namespace {

// The virtual key code of a key the form handles itself, or 0.
uint16_t DialogKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    default: return 0;
    }
}

class FormWidget : public QWidget {
public:
    FormWidget() { setAttribute(Qt::WA_DeleteOnClose, false); }
    TForm* Form() const
    {
        return static_cast<TForm*>(Detail::ControlImpl::ControlOf(const_cast<FormWidget*>(this)));
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The form decides: its Close runs OnClose and hides or keeps it.
        event->ignore();
        if (TForm* form = Form(); form && !form->Destroying())
            form->Close();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (TForm* form = Form(); form && form->DialogKey(DialogKeyOf(event->key())))
            return;
        QWidget::keyPressEvent(event);
    }
};

// A form's widget is a window, whatever creation parent is current.
std::unique_ptr<Detail::ControlImpl> MakeWindow()
{
    Detail::EnsureApplication();
    return Detail::MakeImplOf(new Detail::ControlWidget<FormWidget>);
}

// Tells a window not yet made the screen Qt would find for it by its place.
// Until told, Qt searches the screens again for every font a child widget
// resolves.
void SetScreenByPlace(QWidget& window)
{
    if (window.windowHandle())
        return;
    QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
    window.setScreen(screen ? screen : QGuiApplication::primaryScreen());
}

const TEnumInfo& BorderStyleInfo()
{
    static const TEnumInfo info{{"bsNone", "bsSingle", "bsSizeable", "bsDialog"}};
    return info;
}
const TEnumInfo& PositionInfo()
{
    static const TEnumInfo info{{"poDesigned", "poScreenCenter"}};
    return info;
}
const TEnumInfo& FormStyleInfo()
{
    static const TEnumInfo info{{"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"}};
    return info;
}

TButton* FindButton(const TWinControl& container, bool wantDefault)
{
    for (int i = 0; i < container.ControlCount(); ++i) {
        TControl* c = container.Controls(i);
        if (auto* button = dynamic_cast<TButton*>(c)) {
            const bool fits = wantDefault ? button->Default() : button->Cancel();
            if (fits && button->Showing() && button->Enabled())
                return button;
        } else if (auto* inner = dynamic_cast<TWinControl*>(c)) {
            if (TButton* found = FindButton(*inner, wantDefault))
                return found;
        }
    }
    return nullptr;
}

// The window of that native id other than the form's own: one of this
// process, or else the foreign window that Qt makes for it, kept as a child
// of the form's widget until another id is asked for.
QWindow* WindowOfId(QWidget* form, uintptr_t id)
{
    const auto wid = static_cast<WId>(id);
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->handle() && window->winId() == wid && window != form->windowHandle())
            return window;
    }
    const QString name = QStringLiteral("ParentWindow");
    QWindow* foreign = form->findChild<QWindow*>(name, Qt::FindDirectChildrenOnly);
    if (foreign && foreign->winId() == wid)
        return foreign;
    delete foreign;
    foreign = QWindow::fromWinId(wid);
    if (foreign) {
        static_cast<QObject*>(foreign)->setParent(form);
        foreign->setObjectName(name);
    }
    return foreign;
}

}  // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner, MakeWindow())
{
    SetScreenByPlace(*Impl().Widget());
    SetColor(clBtnFace);
    FontChanged();
    ApplyWindowFlags();
    Application().AddForm(this);
}

TForm::~TForm()
{
    BeginDestroy();
    if (FLoop) {
        FLoop->FormFreed = true;
        FLoop->quit();
    }
    Application().RemoveForm(this);
}

const TClassInfo& TForm::StaticClass()
{
    using C = TForm;
    static const TClassInfo info{
        "TForm",
        &TWinControl::StaticClass(),
        {},
        {
            StringProperty<C>("Caption", &C::Caption, &C::SetCaption),
            IntegerProperty<C>("ClientWidth", &C::ClientWidth, &C::SetClientWidth),
            IntegerProperty<C>("ClientHeight", &C::ClientHeight, &C::SetClientHeight),
            EnumProperty<C>("BorderStyle", &C::BorderStyle, &C::SetBorderStyle, BorderStyleInfo()),
            EnumProperty<C>("Position", &C::Position, &C::SetPosition, PositionInfo()),
            EnumProperty<C>("FormStyle", &C::FormStyle, &C::SetFormStyle, FormStyleInfo()),
            IntegerProperty<C>("HelpContext", &C::HelpContext, &C::SetHelpContext),
            EventProperty<C>("OnCreate", &C::OnCreate),
            EventProperty<C>("OnShow", &C::OnShow),
            EventProperty<C>("OnClose", &C::OnClose),
        }};
    return info;
}

void TForm::SetBorderStyle(TFormBorderStyle value)
{
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    ApplyWindowFlags();
}

void TForm::SetFormStyle(TFormStyle value)
{
    if (value == FFormStyle)
        return;
    FFormStyle = value;
    ApplyWindowFlags();
}

void TForm::ApplyWindowFlags()
{
    QWidget* widget = Impl().Widget();
    const bool shown = widget->isVisible();
    Qt::WindowFlags flags = Qt::Window;
    if (FBorderStyle == TFormBorderStyle::bsDialog) {
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    } else if (FBorderStyle == TFormBorderStyle::bsNone) {
        flags |= Qt::FramelessWindowHint;
    }
    if (FFormStyle == TFormStyle::fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    widget->setWindowFlags(flags);
    if (FBorderStyle == TFormBorderStyle::bsDialog || FBorderStyle == TFormBorderStyle::bsSingle) {
        widget->setFixedSize(Width(), Height());
    } else {
        widget->setMinimumSize(0, 0);
        widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // Changing the flags hides a window; show it again.
    if (shown)
        widget->show();
}

void TForm::BoundsChanged()
{
    QWidget* widget = Impl().Widget();
    if (FBorderStyle == TFormBorderStyle::bsDialog || FBorderStyle == TFormBorderStyle::bsSingle) {
        widget->setFixedSize(Width(), Height());
    } else {
        widget->resize(Width(), Height());
    }
    if (FPosition == TPosition::poDesigned)
        widget->move(Left(), Top());
    AlignControls();
}

void TForm::CaptionChanged() { Impl().Widget()->setWindowTitle(Detail::ToQString(Caption())); }

void TForm::ColorChanged()
{
    QWidget* widget = Impl().Widget();
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Detail::ToQColor(Color()));
    // Only a real change: see TControl::FontChanged.
    if (palette != widget->palette())
        widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    TWinControl::ColorChanged();
}

namespace {

// The captions of the controls inside container that wait for their widgets
// and will show the form's font.
void CollectWaiting(const TWinControl& container, std::vector<Detail::TWaitingCaption>& captions)
{
    using K = Detail::TWaitingCaption::TKind;
    for (int i = 0; i < container.ControlCount(); ++i) {
        TControl* control = container.Controls(i);
        TWinControl* windowed = control->AsWinControl();
        if (!windowed || !control->ParentFont())
            continue;
        if (windowed->WaitsForWidget()) {
            const QString text = Detail::ToQString(control->Caption());
            const QSize size(control->Width(), control->Height());
            if (dynamic_cast<TButton*>(control)) {
                captions.push_back({K::Push, text, size});
            } else if (dynamic_cast<TCheckBox*>(control)) {
                captions.push_back({K::Check, text, size});
            } else if (dynamic_cast<TGroupBox*>(control)) {
                captions.push_back({K::Group, text, size});
            } else if (auto* group = dynamic_cast<TRadioGroup*>(control)) {
                captions.push_back({K::Group, text, size});
                // Each button as wide as the frame less its insets.
                const QSize button(std::max(0, size.width() - 2 * TRadioGroup::ButtonInset), 1);
                for (int item = 0; item < group->Items().Count(); ++item)
                    captions.push_back(
                        {K::Radio, Detail::ToQString(group->Items().Strings(item)), button});
            }
        }
        CollectWaiting(*windowed, captions);
    }
}

std::vector<Detail::TWaitingCaption> WaitingCaptions(const TForm& form)
{
    std::vector<Detail::TWaitingCaption> captions;
    CollectWaiting(form, captions);
    return captions;
}

}  // namespace

void TForm::Loaded()
{
    TWinControl::Loaded();
    // The desktop's stand-in for the classic font is wider than the one the
    // form was laid out in: find one in which every caption fits.
    if (Font().Name() == Detail::ClassicFontName &&
        Detail::FitClassicFont(*Impl().Widget(), Detail::PixelSize(Font()), ClassName(),
                               [this] { return WaitingCaptions(*this); }))
        RefreshLook(*this);
    AlignControls();
    UpdateTabChain();
}

void TForm::ReadDescription(std::string_view text)
{
    TReader::ReadComponent(*this, text);
    if (OnCreate)
        OnCreate(this);
}

void TForm::SetModalResult(int value)
{
    FModalResult = value;
    if (FModal && value != mrNone && FLoop)
        FLoop->quit();
}

uintptr_t TForm::Handle() const { return static_cast<uintptr_t>(Impl().Widget()->winId()); }

bool TForm::PlaceOverParent()
{
    QWidget* widget = Impl().Widget();
    QWindow* parent = WindowOfId(widget, FParentWindow);
    if (!parent)
        return false;
    widget->winId();
    widget->windowHandle()->setTransientParent(parent);
    // Qt knows no geometry of another program's window; the desktop places
    // a transient window over its parent itself.
    const QRect area = parent->geometry();
    if (area.isEmpty())
        return false;
    widget->setGeometry(area.left() + (area.width() - Width()) / 2,
                        area.top() + (area.height() - Height()) / 2, Width(), Height());
    return true;
}

void TForm::Show()
{
    QWidget* widget = Impl().Widget();
    const bool placed = FParentWindow && !widget->isVisible() && PlaceOverParent();
    if (FPosition == TPosition::poScreenCenter && !placed && !widget->isVisible()) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // The client area, whose size is the form's: the desktop's frame
            // is not known before the window is shown.
            widget->setGeometry(area.left() + (area.width() - Width()) / 2,
                                area.top() + (area.height() - Height()) / 2, Width(), Height());
        }
    }
    SetScreenByPlace(*widget);
    const bool wasVisible = widget->isVisible();
    SetVisible(true);
    widget->show();
    // Offscreen there is no window stack to raise the form in.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        widget->raise();
    widget->activateWindow();
    FocusFirstControl();
    if (!wasVisible && OnShow && CanFire())
        OnShow(this);
}

void TForm::Hide()
{
    SetVisible(false);
    Impl().Widget()->hide();
}

int TForm::ShowModal()
{
    if (FModal || Impl().Widget()->isVisible())
        throw Rtl::Exception("Cannot make a visible window modal");
    Detail::ModalLoop loop;
    // However the call is left, by a result or by an exception from a
    // handler, no pointer to the loop remains and the form is modal no more.
    struct ModalState {
        TForm& Form;
        Detail::ModalLoop& Loop;
        ModalState(TForm& form, Detail::ModalLoop& loop) : Form(form), Loop(loop)
        {
            Form.FModalResult = mrNone;
            Form.FModal = true;
            Form.FLoop = &Loop;
            Form.Impl().Widget()->setWindowModality(Qt::ApplicationModal);
        }
        ~ModalState()
        {
            if (!Loop.FormFreed)
                Form.EndModal();
        }
        ModalState(const ModalState&) = delete;
        ModalState& operator=(const ModalState&) = delete;
    } state(*this, loop);
    Show();
    for (;;) {
        if (FModalResult == mrNone)
            loop.exec();
        if (loop.FormFreed)
            return mrCancel;
        if (Destroying())
            break;
        TCloseAction action = TCloseAction::caHide;
        if (OnClose && CanFire())
            OnClose(this, action);
        if (loop.FormFreed)
            return mrCancel;
        if (action != TCloseAction::caNone)
            break;
        FModalResult = mrNone;
    }
    return FModalResult;
}

void TForm::EndModal()
{
    FLoop = nullptr;
    FModal = false;
    if (Destroying())
        return;
    Hide();
    Impl().Widget()->setWindowModality(Qt::NonModal);
    if (FReleasePending) {
        FReleasePending = false;
        Release();
    }
}

void TForm::Close()
{
    if (FModal) {
        SetModalResult(mrCancel);
        return;
    }
    TCloseAction action = TCloseAction::caHide;
    if (OnClose && CanFire())
        OnClose(this, action);
    switch (action) {
    case TCloseAction::caHide: Hide(); break;
    case TCloseAction::caFree: Release(); break;
    case TCloseAction::caMinimize: Impl().Widget()->showMinimized(); break;
    case TCloseAction::caNone: break;
    }
}

void TForm::Release()
{
    if (FModal) {
        // Freed when ShowModal has returned, not under its feet.
        FReleasePending = true;
        SetModalResult(mrCancel);
        return;
    }
    // Queued on the widget: if the form is freed before, the call is dropped.
    QMetaObject::invokeMethod(
        Impl().Widget(), [this] { delete this; }, Qt::QueuedConnection);
}

bool TForm::DialogKey(uint16_t key)
{
    if (key != VK_RETURN && key != VK_ESCAPE)
        return false;
    TButton* button = FindButton(*this, key == VK_RETURN);
    if (!button)
        return false;
    button->Click();
    return true;
}

void TForm::WMSysColorChange(TMessage& /*Message*/) {}

void TForm::FocusFirstControl()
{
    if (Impl().Widget()->focusWidget())
        return;
    std::vector<TWinControl*> chain;
    CollectTabChain(chain);
    for (TWinControl* control : chain) {
        if (control->CanFocus()) {
            control->SetFocus();
            return;
        }
    }
}

void TForm::RefreshLook(TControl& control)
{
    control.FontChanged();
    control.ColorChanged();
    if (auto* container = dynamic_cast<TWinControl*>(&control)) {
        for (int i = 0; i < container->ControlCount(); ++i)
            RefreshLook(*container->Controls(i));
    }
}

}  // namespace Platform
