// A form with one control of every kind, built from its description: the
// platform layer at work before the dialog exists. With a display it opens
// the window; without one, or with --screenshot FILE, it renders the form
// to a PNG file.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Button.h"
#include "platform/CheckBox.h"
#include "platform/Clipboard.h"
#include "platform/ControlImpl.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/PaintBox.h"
#include "platform/Panel.h"
#include "platform/RadioGroup.h"
#include "platform/SpeedButton.h"
#include "platform/TrackBar.h"
#include "platform/UpDown.h"
#include "rtl/Text.h"

using namespace Platform;

namespace {

// A 16 by 16 glyph: a black disc on olive, the colour the button leaves out.
std::string DiscGlyph()
{
    // Entry 0 is the disc and the rest are olive. Every pixel starts at index 1, so the loop only
    // has to mark the disc's own pixels.
    std::vector<TColor> palette(16, clOlive);
    palette[0] = clBlack;
    std::vector<uint8_t> indexes(256, 1);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The centre lies between pixels 7 and 8, which keeps the disc symmetric in an
            // even-sized square. With radius 6, row 7 (dy = -0.5) is black from x = 2 (30.25 +
            // 0.25 = 30.5) to x = 13, while x = 1 gives 42.5 and stays olive.
            const double dx = x - 7.5, dy = y - 7.5;
            if (dx * dx + dy * dy <= 36)
                indexes[static_cast<size_t>(y * 16 + x)] = 0;
        }
    }
    // Two digits per byte keep the leading zeros, so the text can stand between the braces of the
    // Glyph property.
    std::string hex;
    for (uint8_t b : TBitmap::Encode4Bit(16, 16, palette, indexes))
        hex += Rtl::IntToHex(b, 2);
    return hex;
}

// The form as text, with the glyph's digits spliced in between two literals. Handler names such as
// edtRedChange must match the entries of TDemoForm's method table, and the controls its code uses
// must match the field table.
std::string Description()
{
    // A raw literal ends only at a parenthesis followed directly by a double quote, so the
    // parentheses closing the Items lists remain part of the text.
    return R"(object frmDemo: TDemoForm
  Caption = 'Platform layer'
  ClientWidth = 341
  ClientHeight = 250
  BorderStyle = bsDialog
  Position = poScreenCenter
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  object pgcDemo: TPageControl
    Left = 0
    Top = 0
    Width = 341
    Height = 200
    Align = alTop
    ActivePage = tshChannels
    object tshChannels: TTabSheet
      Caption = 'Channels'
      object lblRed: TLabel
        Left = 8
        Top = 8
        Caption = '&Red'
      end
      object edtRed: TEdit
        Left = 8
        Top = 24
        Width = 41
        Height = 21
        MaxLength = 3
        Text = '0'
        OnChange = edtRedChange
      end
      object udnRed: TUpDown
        Left = 48
        Top = 24
        Width = 15
        Height = 21
        Associate = edtRed
        Max = 255
      end
      object pnlRed: TPanel
        Left = 80
        Top = 12
        Width = 241
        Height = 17
        BorderStyle = bsSingle
        BevelOuter = bvNone
        object pntRed: TPaintBox
          Left = 0
          Top = 0
          Width = 237
          Height = 13
          Align = alClient
          Cursor = crCross
          OnPaint = pntRedPaint
        end
      end
      object trbRed: TTrackBar
        Left = 72
        Top = 32
        Width = 257
        Height = 21
        Max = 255
        PageSize = 10
        TickStyle = tsNone
        OnChange = trbRedChange
      end
      object rgrNumbers: TRadioGroup
        Left = 8
        Top = 64
        Width = 109
        Height = 53
        Caption = 'Numbers'
        Items = (
          '&Decimal'
          '&Hexadecimal')
        ItemIndex = 0
        OnClick = ShowValue
      end
      object grbFormat: TGroupBox
        Left = 128
        Top = 64
        Width = 177
        Height = 53
        Caption = 'Format'
        object chbSpace: TCheckBox
          Left = 10
          Top = 14
          Width = 61
          Height = 17
          Caption = '&Space'
          Checked = True
          OnClick = ShowValue
        end
        object chbNames: TCheckBox
          Left = 80
          Top = 14
          Width = 89
          Height = 17
          Caption = 'Value &names'
          Checked = True
          OnClick = ShowValue
        end
      end
      object sbtCopy: TSpeedButton
        Left = 8
        Top = 130
        Width = 23
        Height = 24
        Hint = 'Copy value to clipboard'
        ShowHint = True
        Margin = 1
        Glyph = {)" +
           DiscGlyph() +
           R"(}
        OnClick = sbtCopyClick
      end
      object lblValue: TLabel
        Left = 40
        Top = 136
        Caption = 'Red 0'
      end
    end
    object tshSystem: TTabSheet
      Caption = 'System'
      object lsbColors: TListBox
        Left = 8
        Top = 8
        Width = 317
        Height = 160
        Style = lbOwnerDrawFixed
        ItemHeight = 13
        IntegralHeight = True
        Items = (
          'Face color for 3D display elements'
          'Shadow color for 3D display elements'
          'Item(s) selected in a control'
          'Window background'
          'Text in windows'
          'Background color for tooltip controls')
        OnDrawItem = lsbColorsDrawItem
      end
    end
  end
  object pnlSwatch: TPanel
    Left = 8
    Top = 212
    Width = 64
    Height = 32
    BorderStyle = bsSingle
    BevelOuter = bvNone
    Color = clBlack
    Caption = #159
    Font.Name = 'Wingdings'
    Font.Charset = SYMBOL_CHARSET
    Font.Height = -13
    Font.Color = clWhite
  end
  object btnOk: TButton
    Left = 172
    Top = 216
    Width = 77
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
  end
  object btnCancel: TButton
    Left = 256
    Top = 216
    Width = 77
    Height = 25
    Caption = 'Cancel'
    Cancel = True
    ModalResult = 2
  end
end
)";
}

// The form class behind the description. The track bar holds the red value: the edit feeds it, and
// the up-down, swatch and label are set from it.
class TDemoForm : public TForm {
public:
    TDemoForm() : TForm(&Application())
    {
        // This runs in the class's own constructor body, where virtual calls already reach the
        // tables below; from a base constructor they would not. It must come before any use of the
        // control pointers, which start out null.
        ReadDescription(Description());
        // Same order as the strings of lsbColors in the description: the last, the tooltip
        // background, pairs with COLOR_INFOBK. A string added there needs an index at the same
        // place here.
        const int indexes[] = {COLOR_BTNFACE, COLOR_BTNSHADOW,  COLOR_HIGHLIGHT,
                               COLOR_WINDOW,  COLOR_WINDOWTEXT, COLOR_INFOBK};
        for (int i = 0; i < lsbColors->Items().Count(); ++i)
            lsbColors->Items().SetObjects(i, indexes[i]);
        // Done last, with the handlers connected: the change runs trbRedChange, which replaces the
        // described caption 'Red 0' with 'Red 200'.
        trbRed->SetPosition(200);
    }
    static const TClassInfo& StaticClass()
    {
        static const TClassInfo info{"TDemoForm", &TForm::StaticClass(), {}, {}};
        return info;
    }
    const TClassInfo& ClassType() const override { return StaticClass(); }
    const TMethodTable& MethodTable() const override
    {
        using F = TDemoForm;
        // Ties the handler names written in the description to member functions. Renaming a
        // handler means changing both the string here and the description.
        static const TMethodTable table{
            Method("edtRedChange", &F::edtRedChange),
            Method("trbRedChange", &F::trbRedChange),
            Method("pntRedPaint", &F::pntRedPaint),
            Method("ShowValue", &F::ShowValue),
            Method("sbtCopyClick", &F::sbtCopyClick),
            Method("lsbColorsDrawItem", &F::lsbColorsDrawItem),
        };
        return table;
    }
    const TFieldTable& FieldTable() const override
    {
        using F = TDemoForm;
        // Lists the controls that the handlers and the constructor use. Others, such as pgcDemo,
        // have no field and are looked up by name.
        static const TFieldTable table{
            Field("edtRed", &F::edtRed),         Field("udnRed", &F::udnRed),
            Field("trbRed", &F::trbRed),         Field("pntRed", &F::pntRed),
            Field("rgrNumbers", &F::rgrNumbers), Field("chbSpace", &F::chbSpace),
            Field("chbNames", &F::chbNames),     Field("lblValue", &F::lblValue),
            Field("pnlSwatch", &F::pnlSwatch),   Field("lsbColors", &F::lsbColors),
        };
        return table;
    }

    void edtRedChange(TObject*)
    {
        // Text that is no number, such as the empty text, counts as 0. StrToInt also reads a
        // leading '$' as hexadecimal, so "$1F" sets 31.
        try {
            trbRed->SetPosition(Rtl::StrToInt(edtRed->Text()));
        } catch (const Rtl::EConvertError&) {
            trbRed->SetPosition(0);
        }
    }
    void trbRedChange(TObject*)
    {
        // The up-down may rewrite its edit, which calls edtRedChange again. That sets the bar to
        // the position it already has, which raises no further change, so the chain ends.
        udnRed->SetPosition(trbRed->Position());
        // Red is the lowest byte of a TColor, so the position serves directly as a colour: 200 is
        // red 200 with no green or blue.
        pnlSwatch->SetColor(trbRed->Position());
        ShowValue(nullptr);
    }
    void pntRedPaint(TObject*)
    {
        TCanvas& canvas = pntRed->Canvas();
        for (int x = 0; x < pntRed->Width(); ++x) {
            // Dividing by the width less one lets the last column reach full red: at width 237,
            // column 0 gives 0, column 118 gives 127 and column 236 gives 255.
            canvas.Pen().SetColor(x * 255 / (pntRed->Width() - 1));
            canvas.MoveTo(x, 0);
            canvas.LineTo(x, pntRed->Height());
        }
    }
    void ShowValue(TObject*)
    {
        // Reads the bar rather than the edit, whose text may not be a number. For 200 the label
        // shows "Red 200", or "Red $C8" with the second radio item chosen.
        const int32_t red = trbRed->Position();
        std::string text = chbNames->Checked() ? "Red" : "";
        if (chbSpace->Checked())
            text += ' ';
        if (rgrNumbers->ItemIndex() == 1) {
            text += '$';
            // At least two digits, so 5 shows as $05; the bar's maximum of 255 just fits as $FF.
            text += Rtl::IntToHex(red, 2);
        } else {
            text += Rtl::IntToStr(red);
        }
        lblValue->SetCaption(text);
    }
    // Copies the label as shown, so the chosen number format, name and blank go with it.
    void sbtCopyClick(TObject*) { Clipboard()->SetAsText(lblValue->Caption()); }
    void lsbColorsDrawItem(TWinControl*, int index, TRect rect, TOwnerDrawState)
    {
        TCanvas& canvas = lsbColors->Canvas();
        canvas.FillRect(rect);
        // With rect.Left at 0 and an item height of 13, the text starts at 21, clear of the colour
        // box that ends at 15.
        canvas.TextOut(rect.Left + lsbColors->ItemHeight() + 8, rect.Top,
                       lsbColors->Items().Strings(index));
        // The brush belongs to the list's canvas, so its colour is put back after the box is
        // drawn; otherwise later fills would use this item's colour.
        const TColor saved = canvas.Brush().Color();
        // The item's object is the system colour index stored by the constructor, not a colour
        // itself.
        canvas.Brush().SetColor(GetSysColor(static_cast<int>(lsbColors->Items().Objects(index))));
        canvas.Pen().SetColor(canvas.Font().Color());
        canvas.Rectangle(rect.Left + 2, rect.Top + 2, lsbColors->ItemHeight() + 2, rect.Bottom - 2);
        canvas.Brush().SetColor(saved);
    }

    // Null until the description is read; this class does not delete them.
    TEdit* edtRed = nullptr;
    TUpDown* udnRed = nullptr;
    TTrackBar* trbRed = nullptr;
    TPaintBox* pntRed = nullptr;
    TRadioGroup* rgrNumbers = nullptr;
    TCheckBox* chbSpace = nullptr;
    TCheckBox* chbNames = nullptr;
    TLabel* lblValue = nullptr;
    TPanel* pnlSwatch = nullptr;
    TListBox* lsbColors = nullptr;
};

// Tests only that a variable is set; even an empty value counts as a display.
bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// Renders every page of the form into one PNG, pages side by side.
int Screenshot(TDemoForm& form, TPageControl& pages, const std::string& file)
{
    form.Show();
    QWidget* window = form.Impl().Widget();
    // One window width per page: two pages of a window 341 wide make a sheet 682 wide.
    QImage sheet(window->width() * pages.PageCount(), window->height(), QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < pages.PageCount(); ++i) {
        pages.SetActivePage(pages.Pages(i));
        // Lets the events queued by the page switch run before the window is grabbed.
        QApplication::processEvents();
        painter.drawPixmap(i * window->width(), 0, window->grab());
    }
    // Painting must be finished before the image is saved.
    painter.end();
    // A failed save, for instance into a folder that does not exist, becomes the program's exit
    // status 1.
    if (!sheet.save(QString::fromStdString(file))) {
        std::cerr << "cannot write " << file << "\n";
        return 1;
    }
    std::cout << "wrote " << file << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string screenshot;
    // Only the exact pair of option and file name counts; the option alone leaves the name empty.
    if (argc == 3 && std::string(argv[1]) == "--screenshot")
        screenshot = argv[2];
    if (!HasDisplay() && screenshot.empty())
        screenshot = "platform-demo.png";
    // Must precede the QApplication, which picks its platform plugin when constructed. A value
    // already set by the user is kept.
    if (!screenshot.empty() && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets need a living application object, so it is declared before the form and destroyed
    // after it.
    QApplication app(argc, argv);
    TDemoForm form;
    if (!screenshot.empty())
        return Screenshot(form, dynamic_cast<TPageControl&>(*form.FindComponent("pgcDemo")),
                          screenshot);
    // The result comes from the ModalResult of the button pressed, 1 for OK; any other result is
    // reported as Cancel.
    const int result = form.ShowModal();
    // Closing the dialog does not destroy the form, a local of main, so the bar can still be read
    // here.
    std::cout << (result == mrOk ? "OK" : "Cancel") << ", red "
              << dynamic_cast<TTrackBar&>(*form.FindComponent("trbRed")).Position() << "\n";
    return 0;
}
