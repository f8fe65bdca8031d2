/*
 * Wraps a QPushButton as a form control. A click on the Qt widget enters Click, which passes the
 * modal result to the enclosing form before the inherited click handling runs. The caption reaches
 * the widget either when it is built or through CaptionChanged.
 */
#include "platform/Button.h"

#include <QPushButton>

#include "platform/ControlImpl.h"
#include "platform/Form.h"

namespace Platform {

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner, Detail::MakeWidgetLaterImpl())
{
    SetTabStop(true);
    WantWidget();
}

void TButton::CreateWidget()
{
    Detail::MakeOwnWidget<QPushButton>(Impl(), Detail::ToQString(Caption()));
    auto* button = Detail::WidgetOf<QPushButton>(*this);
    // A focused button takes Enter itself, as desktop dialogs do.
    button->setAutoDefault(true);
    // The call is virtual, so an override of Click in a derived class also receives clicks from
    // the widget.
    QObject::connect(button, &QPushButton::clicked, [this] { Click(); });
}

const TClassInfo& TButton::StaticClass()
{
    using C = TButton;
    static const TClassInfo info{
        "TButton",
        &TWinControl::StaticClass(),
        Create<C>,
        {
            StringProperty<C>("Caption", &C::Caption, &C::SetCaption),
            BooleanProperty<C>("Default", &C::Default, &C::SetDefault),
            BooleanProperty<C>("Cancel", &C::Cancel, &C::SetCancel),
            IntegerProperty<C>("ModalResult", &C::ModalResult, &C::SetModalResult),
        }};
    return info;
}

void TButton::Click()
{
    if (!CanFire())
        return;
    if (FModalResult != mrNone) {
        // Climbs the parents, since the button may sit inside nested containers. The nearest form
        // gets the result; without one it is dropped and the click still goes on.
        for (TWinControl* p = Parent(); p; p = p->Parent()) {
            if (auto* form = dynamic_cast<TForm*>(p)) {
                form->SetModalResult(FModalResult);
                break;
            }
        }
    }
    TWinControl::Click();
}

void TButton::CaptionChanged()
{
    // Without a widget there is nothing to update; CreateWidget reads the caption itself.
    if (auto* button = Detail::WidgetOf<QPushButton>(*this))
        button->setText(Detail::ToQString(Caption()));
}

}  // namespace Platform
