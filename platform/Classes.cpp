/*
 * Hands the class information of the standard controls to RegisterClass, leaving out each name
 * that FindClass already knows.
 */
#include "platform/Button.h"
#include "platform/CheckBox.h"
#include "platform/Edit.h"
#include "platform/GroupBox.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/PaintBox.h"
#include "platform/Panel.h"
#include "platform/Properties.h"
#include "platform/RadioGroup.h"
#include "platform/SpeedButton.h"
#include "platform/TrackBar.h"
#include "platform/UpDown.h"

namespace Platform {

void RegisterStandardClasses()
{
    // The list holds addresses, so what gets registered is the very object that StaticClass
    // returns and not a copy.
    for (const TClassInfo* info : {
             &TButton::StaticClass(),
             &TCheckBox::StaticClass(),
             &TEdit::StaticClass(),
             &TGroupBox::StaticClass(),
             &TLabel::StaticClass(),
             &TListBox::StaticClass(),
             &TPageControl::StaticClass(),
             &TPaintBox::StaticClass(),
             &TPanel::StaticClass(),
             &TRadioGroup::StaticClass(),
             &TSpeedButton::StaticClass(),
             &TTabSheet::StaticClass(),
             &TTrackBar::StaticClass(),
             &TUpDown::StaticClass(),
         }) {
        // A class registered earlier under one of these names keeps its place, also when this
        // function runs a second time.
        if (!FindClass(info->Name))
            RegisterClass(*info);
    }
}

}  // namespace Platform
