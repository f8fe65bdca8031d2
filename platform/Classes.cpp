#include "platform/Button.h"
#include "platform/Edit.h"
#include "platform/PageControl.h"
#include "platform/PaintBox.h"
#include "platform/Panel.h"
#include "platform/Properties.h"
#include "platform/TrackBar.h"
#include "platform/UpDown.h"

namespace Platform::Detail {

// The controls a description can create by class name.
void RegisterStandardClasses()
{
    for (const TClassInfo* info : {
             &TButton::StaticClass(),
             &TEdit::StaticClass(),
             &TPageControl::StaticClass(),
             &TPaintBox::StaticClass(),
             &TPanel::StaticClass(),
             &TTabSheet::StaticClass(),
             &TTrackBar::StaticClass(),
             &TUpDown::StaticClass(),
         }) {
        RegisterClass(*info);
    }
}

}  // namespace Platform::Detail
