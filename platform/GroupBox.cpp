/*
 * Backs a captioned frame with a QGroupBox made late: the constructor only asks for the widget,
 * CreateWidget builds it with the caption held by then, and CaptionChanged passes on later
 * changes.
 */
#include "platform/GroupBox.h"

#include <QGroupBox>

#include "platform/ControlImpl.h"

namespace Platform {

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner, Detail::MakeWidgetLaterImpl())
{
    WantWidget();
}

void TGroupBox::CreateWidget()
{
    Detail::MakeOwnWidget<QGroupBox>(Impl(), Detail::ToQString(Caption()));
}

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
    // Null while the widget is still waiting to be made; a caption set then is not lost, as
    // CreateWidget reads it.
    if (auto* box = Detail::WidgetOf<QGroupBox>(*this))
        box->setTitle(Detail::ToQString(Caption()));
}

}  // namespace Platform
