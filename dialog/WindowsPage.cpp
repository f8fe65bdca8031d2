// The Windows page: the 25 system colours by their descriptions.

#include <array>
#include <string>

#include "dialog/DialogForm.h"
#include "rtl/Exception.h"

namespace Dialog {

using namespace Platform;

namespace {

// The system colour of each list entry, in the order of the entries.
constexpr std::array<int, SysColorCount> EntryColors{
    COLOR_3DDKSHADOW,
    COLOR_3DFACE,
    COLOR_3DHIGHLIGHT,
    COLOR_3DLIGHT,
    COLOR_3DSHADOW,
    COLOR_ACTIVEBORDER,
    COLOR_ACTIVECAPTION,
    COLOR_APPWORKSPACE,
    COLOR_BACKGROUND,
    COLOR_BTNTEXT,
    COLOR_CAPTIONTEXT,
    COLOR_GRAYTEXT,
    COLOR_HIGHLIGHT,
    COLOR_HIGHLIGHTTEXT,
    COLOR_INACTIVEBORDER,
    COLOR_INACTIVECAPTION,
    COLOR_INACTIVECAPTIONTEXT,
    COLOR_INFOBK,
    COLOR_INFOTEXT,
    COLOR_MENU,
    COLOR_MENUTEXT,
    COLOR_SCROLLBAR,
    COLOR_WINDOW,
    COLOR_WINDOWFRAME,
    COLOR_WINDOWTEXT,
};

}  // namespace

int TfrmVantixDialog::GetIndexColor(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(EntryColors.size()))
        return COLOR_SCROLLBAR;
    return EntryColors[static_cast<size_t>(Index)];
}

void TfrmVantixDialog::UpdateSysColors()
{
    TStrings& items = lsbWindows->Items();
    for (int i = 0; i < items.Count(); ++i)
        items.SetObjects(i, GetIndexColor(i));
}

void TfrmVantixDialog::lsbWindowsDrawItem(TWinControl* Control, int Index, TRect Rect,
                                          TOwnerDrawState)
{
    auto* list = dynamic_cast<TListBox*>(Control);
    if (!list)
        throw Rtl::Exception("lsbWindowsDrawItem needs a list box");
    // The focused entry is drawn like the others: the list repaints whole
    // rows and adds the focus rectangle itself.
    TCanvas& canvas = list->Canvas();
    canvas.FillRect(Rect);
    const int height = list->ItemHeight();
    canvas.TextOut(Rect.Left + height + 8, Rect.Top, list->Items().Strings(Index));
    const TColor background = canvas.Brush().Color();
    canvas.Brush().SetColor(GetSysColor(static_cast<int>(list->Items().Objects(Index))));
    canvas.Pen().SetColor(canvas.Font().Color());
    canvas.Rectangle(Rect.Left + 2, Rect.Top + 2, height + 2, Rect.Bottom - 2);
    canvas.Brush().SetColor(background);
}

void TfrmVantixDialog::lsbWindowsClick(TObject*) { UpdateColor(); }

void TfrmVantixDialog::WMSysColorChange(TMessage&)
{
    UpdateSysColors();
    // The selected entry's colour may have changed with the desktop's.
    UpdateColor();
}

}  // namespace Dialog
