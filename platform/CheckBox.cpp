#include "platform/CheckBox.h"

#include <QCheckBox>

#include "platform/ControlImpl.h"

namespace Platform {

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner, Detail::MakeImpl<QCheckBox>())
{
    auto* box = Detail::WidgetOf<QCheckBox>(*this);
    // The widget reports every change of state, from the user or from code.
    QObject::connect(box, &QCheckBox::toggled, box, [this](bool checked) { Toggled(checked); });
    SetTabStop(true);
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

void TCheckBox::SetChecked(bool value) { Detail::WidgetOf<QCheckBox>(*this)->setChecked(value); }

void TCheckBox::Toggled(bool checked)
{
    FChecked = checked;
    Click();
}

void TCheckBox::CaptionChanged()
{
    Detail::WidgetOf<QCheckBox>(*this)->setText(Detail::ToQString(Caption()));
}

}  // namespace Platform
