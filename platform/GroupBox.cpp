#include "platform/GroupBox.h"

#include <QGroupBox>

#include "platform/ControlImpl.h"

namespace Platform {

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner, Detail::MakeImpl<QGroupBox>()) {}

const TClassInfo& TGroupBox::StaticClass()
{
    using C = TGroupBox;
    static const TClassInfo info{"TGroupBox",
                                 &TWinControl::StaticClass(),
                                 Create<C>,
                                 {
                                     StringProperty<C>("Caption", &C::Caption, &C::SetCaption),
                                 }};
    return info;
}

void TGroupBox::CaptionChanged()
{
    Detail::WidgetOf<QGroupBox>(*this)->setTitle(Detail::ToQString(Caption()));
}

}  // namespace Platform
