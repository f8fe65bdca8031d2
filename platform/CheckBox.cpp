/*
 * Keeps the checked state in FChecked, so that it can be read and set whether or not a Qt widget
 * exists yet. Once there is a widget, SetChecked goes through it and the change comes back by its
 * toggled signal to Toggled, which stores the state and runs Click; without one, SetChecked calls
 * Toggled itself.
 */
#include "platform/CheckBox.h"

#include <QCheckBox>

#include "platform/ControlImpl.h"

namespace Platform {

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner, Detail::MakeWidgetLaterImpl())
{
    SetTabStop(true);
    WantWidget();
}

void TCheckBox::CreateWidget()
{
    Detail::MakeOwnWidget<QCheckBox>(Impl(), Detail::ToQString(Caption()));
    auto* box = Detail::WidgetOf<QCheckBox>(*this);
    // Comes before the connect below, so that carrying the stored state over to the new widget
    // raises no click.
    box->setChecked(FChecked);
    // The widget reports every change of state, from the user or from code.
    QObject::connect(box, &QCheckBox::toggled, box, [this](bool checked) { Toggled(checked); });
}

const TClassInfo& TCheckBox::StaticClass()
{
    using C = TCheckBox;
    static const TClassInfo info{"TCheckBox",
                                 &TWinControl::StaticClass(),
                                 Create<C>,
                                 {
                                     StringProperty<C>("Caption", &C::Caption, &C::SetCaption),
                                     BooleanProperty<C>("Checked", &C::Checked, &C::SetChecked),
                                 }};
    return info;
}

void TCheckBox::SetChecked(bool value)
{
    if (auto* box = Detail::WidgetOf<QCheckBox>(*this))
        return box->setChecked(value);
    // As the widget tells of a change.
    if (value != FChecked)
        Toggled(value);
}

void TCheckBox::Toggled(bool checked)
{
    FChecked = checked;
    Click();
}

void TCheckBox::CaptionChanged()
{
    if (auto* box = Detail::WidgetOf<QCheckBox>(*this))
        box->setText(Detail::ToQString(Caption()));
}

}  // namespace Platform
