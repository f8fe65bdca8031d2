#pragma once

// The colour dialog window: nine pages showing one current colour, the
// reference and current-colour swatches, 32 collection cells and the OK,
// Cancel and Help buttons. Its layout is the form description resource
// TFRMVANTIXDIALOG; its behaviour lives in the handlers below, spread over
// one source per page group.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "colors/Colors.h"
#include "colors/Vision.h"
#include "dialog/DialogLink.h"
#include "dialog/DialogPages.h"
#include "platform/Font.h"
#include "platform/Form.h"
#include "platform/ListBox.h"
#include "platform/UpDown.h"

namespace Platform {
class TButton;
class TControl;
class TCheckBox;
class TEdit;
class TKeyShortcut;
class TLabel;
class TPageControl;
class TPaintBox;
class TPanel;
class TRadioGroup;
class TScreenPicker;
class TSpeedButton;
class TTabSheet;
class TTrackBar;
}  // namespace Platform

namespace Dialog {

using Colors::TColor;
using Colors::TRGB;
using Platform::TObject;

// The number of collection cells, pnl1 to pnl32.
inline constexpr int CollectionCellCount = 32;
// The colours of the collection cells; entry n - 1 is cell pnl<n>.
using TCollectionColors = std::array<TColor, CollectionCellCount>;

// The labels of OK and Cancel: a modal run, or a modeless one that applies
// every change (AutoApply) or only on the Apply button.
enum class TButtonMode : uint8_t { bmModal, bmAutoApply, bmApply };

// Everything a run's form is filled with, in one record.
struct TDialogSettings {
    Platform::TFormStyle FormStyle = Platform::TFormStyle::fsNormal;
    int32_t HelpContext = 0;
    bool AutoHelp = false;
    bool Ctl3D = true;
    bool HelpButton = false;
    TCollectionColors Cells{};
    TDialogPages VisiblePages;
    TDialogPage ActivePage = TDialogPage::pageVGA;
    TColor ReferenceColor = 0;
    TColor Color = 0;
    std::string Caption;
    bool ScreenPicker = false;
    bool ContrastInfo = false;
    bool VisionPreview = false;
    bool ClipboardColors = false;
};

// What an accepted run gives back.
struct TDialogResults {
    // The page shown; none when no tab is visible.
    std::optional<TDialogPage> Page;
    TCollectionColors Cells{};
    // The colour the shown page holds, and the reference swatch's.
    TColor Color = 0;
    TColor ReferenceColor = 0;
};

class VANTIX_API TfrmVantixDialog : public Platform::TForm {
public:
    // Builds the form from its description, owned by the application
    // object. FormCreate runs before ADialog is stored, so nothing is
    // reported while the form is built. ADialog may be null.
    explicit TfrmVantixDialog(TDialogLink* ADialog);

    VANTIX_CLASS_INFO

    // The colour state.

    // The colour the active page holds; the current colour where the page
    // has no selection.
    TRGB GetRGB() const;
    // Shows Value on the active page, then makes the page's version of it
    // the current colour.
    void SetRGB(const TRGB& Value);
    // Takes the page's colour as the current colour: the swatch, and the
    // colours passed up to the component.
    void UpdateColor();

    // The colour the active page holds, as an explicit colour.
    TColor GetResultColor() const;
    // Makes Value the current colour and shows it on the active page; a
    // system colour counts by its three low bytes.
    void SetResultColor(TColor Value);
    TColor GetRefColor() const;
    void SetRefColor(TColor Value);
    // The colours of the cells pnl1 to pnl32; any other index raises
    // Rtl::Exception naming it.
    TColor GetCollectedColor(int Index) const;
    void SetCollectedColor(int Index, TColor Value);

    // What the component does with its form.

    // Fills the form for a run: style, help, cells, pages, swatches, the
    // current colour shown on the active page (which may pass intermediate
    // colours up), the Info page and the caption.
    void Fill(const TDialogSettings& Settings);
    // The results of the run as the form holds them now.
    TDialogResults Results() const;
    // Shows the tabs of these pages and hides the others. When that changes
    // the shown sheet, the new one is given the current colour, as a tab
    // click gives it.
    void ShowPages(TDialogPages Pages);
    // Shows the page when its tab is visible and carries the current colour
    // over to it, as a tab click does; otherwise stays where it is.
    void ActivatePage(TDialogPage Page);
    // The page shown; none when no tab is visible.
    std::optional<TDialogPage> ShownPage() const;
    // Whether the Help button opens one topic per page, and whether it shows.
    void SetAutoHelp(bool Value);
    void SetHelpButton(bool Value);
    // Whether the button that picks a colour from the screen shows; where
    // picking is not possible it shows disabled, its hint saying why.
    void SetScreenPicker(bool Value);
    // Whether the Info page shows the contrast of the current colour
    // against the reference colour.
    void SetContrastInfo(bool Value);
    // Whether a button beside OK shows the swatches as seen with each
    // colour-vision deficiency in turn; the colours themselves stay.
    void SetVisionPreview(bool Value);
    // Whether Ctrl+C copies the current colour as #RRGGBB and Ctrl+V takes a
    // colour from the clipboard's text, outside the text fields.
    void SetClipboardColors(bool Value);
    void SetButtonMode(TButtonMode Mode);
    // What OK and Cancel do besides setting ModalResult.
    void AttachButtons(Platform::TNotifyEvent OkClick, Platform::TNotifyEvent CancelClick);
    // Forgets the component, which is going away: no colour, close or
    // button click reaches it any more.
    void DetachDialog();

protected:
    void Loaded() override;

private:
    const Platform::TMethodTable& MethodTable() const override;
    const Platform::TFieldTable& FieldTable() const override;

    // The handlers the description binds, by page group.

    // Form and page control.
    void FormCreate(TObject* Sender);
    void pgcSystemsChanging(TObject* Sender, bool& AllowChange);
    void pgcSystemsChange(TObject* Sender);
    void btnHelpClick(TObject* Sender);
    void WMSysColorChange(Platform::TMessage& Message) override;

    // Numeric channel fields.
    void edtPress(TObject* Sender, char& Key);
    void udnClick(TObject* Sender, Platform::TUDBtnType Button);
    void edtHueChange(TObject* Sender);
    void edtHueExit(TObject* Sender);
    void udnHueChanging(TObject* Sender, bool& AllowChange);
    void edtSaturationChange(TObject* Sender);
    void edtSaturationExit(TObject* Sender);
    void udnSaturationChanging(TObject* Sender, bool& AllowChange);
    void edtBrightnessChange(TObject* Sender);
    void edtBrightnessExit(TObject* Sender);
    void udnBrightnessChanging(TObject* Sender, bool& AllowChange);
    void edtRedChange(TObject* Sender);
    void edtRedExit(TObject* Sender);
    void udnRedChanging(TObject* Sender, bool& AllowChange);
    void edtGreenChange(TObject* Sender);
    void edtGreenExit(TObject* Sender);
    void udnGreenChanging(TObject* Sender, bool& AllowChange);
    void edtBlueChange(TObject* Sender);
    void edtBlueExit(TObject* Sender);
    void udnBlueChanging(TObject* Sender, bool& AllowChange);
    void edtCyanChange(TObject* Sender);
    void edtCyanExit(TObject* Sender);
    void udnCyanChanging(TObject* Sender, bool& AllowChange);
    void edtMagentaChange(TObject* Sender);
    void edtMagentaExit(TObject* Sender);
    void udnMagentaChanging(TObject* Sender, bool& AllowChange);
    void edtYellowChange(TObject* Sender);
    void edtYellowExit(TObject* Sender);
    void udnYellowChanging(TObject* Sender, bool& AllowChange);
    void edtKCyanChange(TObject* Sender);
    void edtKCyanExit(TObject* Sender);
    void udnKCyanChanging(TObject* Sender, bool& AllowChange);
    void edtKMagentaChange(TObject* Sender);
    void edtKMagentaExit(TObject* Sender);
    void udnKMagentaChanging(TObject* Sender, bool& AllowChange);
    void edtKYellowChange(TObject* Sender);
    void edtKYellowExit(TObject* Sender);
    void udnKYellowChanging(TObject* Sender, bool& AllowChange);
    void edtKBlackChange(TObject* Sender);
    void edtKBlackExit(TObject* Sender);
    void udnKBlackChanging(TObject* Sender, bool& AllowChange);
    void edtGrayChange(TObject* Sender);
    void edtGrayExit(TObject* Sender);
    void udnGrayChanging(TObject* Sender, bool& AllowChange);

    // HSB page.
    void pntHuePaint(TObject* Sender);
    void pntSaturationPaint(TObject* Sender);
    void pntBrightnessPaint(TObject* Sender);
    void pntHueMouseDown(TObject* Sender, Platform::TMouseButton Button,
                         Platform::TShiftState Shift, int X, int Y);
    void pntSaturationMouseDown(TObject* Sender, Platform::TMouseButton Button,
                                Platform::TShiftState Shift, int X, int Y);
    void pntBrightnessMouseDown(TObject* Sender, Platform::TMouseButton Button,
                                Platform::TShiftState Shift, int X, int Y);
    void trbHueChange(TObject* Sender);
    void trbSaturationChange(TObject* Sender);
    void trbBrightnessChange(TObject* Sender);

    // RGB, CMY and Gray pages.
    void pntRGBPaint(TObject* Sender);
    void pntRGBMouseDown(TObject* Sender, Platform::TMouseButton Button,
                         Platform::TShiftState Shift, int X, int Y);
    void trbRGBChange(TObject* Sender);
    void pntCyanPaint(TObject* Sender);
    void pntMagentaPaint(TObject* Sender);
    void pntYellowPaint(TObject* Sender);
    void pntCMYMouseDown(TObject* Sender, Platform::TMouseButton Button,
                         Platform::TShiftState Shift, int X, int Y);
    void trbCMYChange(TObject* Sender);
    void pntGrayPaint(TObject* Sender);
    void pntGrayMouseDown(TObject* Sender, Platform::TMouseButton Button,
                          Platform::TShiftState Shift, int X, int Y);
    void trbGrayChange(TObject* Sender);

    // CMYK page.
    void pntKBlackPaint(TObject* Sender);
    void pntCMYKMouseDown(TObject* Sender, Platform::TMouseButton Button,
                          Platform::TShiftState Shift, int X, int Y);
    void trbCMYKChange(TObject* Sender);

    // Windows page.
    void lsbWindowsDrawItem(Platform::TWinControl* Control, int Index, Platform::TRect Rect,
                            Platform::TOwnerDrawState State);
    void lsbWindowsClick(TObject* Sender);

    // Info page.
    void eveInfoClick(TObject* Sender);
    void chbNamesClick(TObject* Sender);
    void sbtHSBClick(TObject* Sender);
    void sbtRGBClick(TObject* Sender);
    void sbtCMYClick(TObject* Sender);
    void sbtCMYKClick(TObject* Sender);
    void sbtGrayClick(TObject* Sender);

    // Contrast, colour vision and colour text.
    void sbtContrastClick(TObject* Sender);
    void sbtVisionClick(TObject* Sender);

    // VGA and Internet pages.
    void pnlVGAClick(TObject* Sender);
    void pntInternetPaint(TObject* Sender);
    void pntInternetMouseDown(TObject* Sender, Platform::TMouseButton Button,
                              Platform::TShiftState Shift, int X, int Y);
    void sbtRoundClick(TObject* Sender);
    void sbtRoundGrayClick(TObject* Sender);

    // Collection and swatches.
    void pnlCollectionClick(TObject* Sender);
    void pnlDragOver(TObject* Sender, TObject* Source, int X, int Y, Platform::TDragState State,
                     bool& Accept);
    void pnlDragDrop(TObject* Sender, TObject* Source, int X, int Y);

    // Screen picker.
    void sbtScreenPickerClick(TObject* Sender);
    void ScreenPickerPreview(TObject* Sender, TColor Color);
    void ScreenPickerPick(TObject* Sender, TColor Color);
    void ScreenPickerCancel(TObject* Sender);

    // The controls the code reaches by name; the description sets them.
    Platform::TPageControl* pgcSystems = nullptr;
    Platform::TTabSheet* tshVGA = nullptr;
    Platform::TTabSheet* tshInternet = nullptr;
    Platform::TTabSheet* tshHSB = nullptr;
    Platform::TTabSheet* tshRGB = nullptr;
    Platform::TTabSheet* tshCMY = nullptr;
    Platform::TTabSheet* tshCMYK = nullptr;
    Platform::TTabSheet* tshGray = nullptr;
    Platform::TTabSheet* tshWindows = nullptr;
    Platform::TTabSheet* tshInfo = nullptr;

    Platform::TPanel* pnlVGADark = nullptr;
    Platform::TPanel* pnlVGALight = nullptr;
    Platform::TPaintBox* pntInternet = nullptr;

    Platform::TEdit *edtHue = nullptr, *edtSaturation = nullptr, *edtBrightness = nullptr;
    Platform::TUpDown *udnHue = nullptr, *udnSaturation = nullptr, *udnBrightness = nullptr;
    Platform::TPaintBox *pntHue = nullptr, *pntSaturation = nullptr, *pntBrightness = nullptr;
    Platform::TTrackBar *trbHue = nullptr, *trbSaturation = nullptr, *trbBrightness = nullptr;
    Platform::TEdit *edtRed = nullptr, *edtGreen = nullptr, *edtBlue = nullptr;
    Platform::TUpDown *udnRed = nullptr, *udnGreen = nullptr, *udnBlue = nullptr;
    Platform::TPaintBox *pntRed = nullptr, *pntGreen = nullptr, *pntBlue = nullptr;
    Platform::TTrackBar *trbRed = nullptr, *trbGreen = nullptr, *trbBlue = nullptr;
    Platform::TEdit *edtCyan = nullptr, *edtMagenta = nullptr, *edtYellow = nullptr;
    Platform::TUpDown *udnCyan = nullptr, *udnMagenta = nullptr, *udnYellow = nullptr;
    Platform::TPaintBox *pntCyan = nullptr, *pntMagenta = nullptr, *pntYellow = nullptr;
    Platform::TTrackBar *trbCyan = nullptr, *trbMagenta = nullptr, *trbYellow = nullptr;
    Platform::TEdit *edtKCyan = nullptr, *edtKMagenta = nullptr, *edtKYellow = nullptr,
                    *edtKBlack = nullptr;
    Platform::TUpDown *udnKCyan = nullptr, *udnKMagenta = nullptr, *udnKYellow = nullptr,
                      *udnKBlack = nullptr;
    Platform::TPaintBox *pntKCyan = nullptr, *pntKMagenta = nullptr, *pntKYellow = nullptr,
                        *pntKBlack = nullptr;
    Platform::TTrackBar *trbKCyan = nullptr, *trbKMagenta = nullptr, *trbKYellow = nullptr,
                        *trbKBlack = nullptr;
    Platform::TEdit* edtGray = nullptr;
    Platform::TUpDown* udnGray = nullptr;
    Platform::TPaintBox* pntGray = nullptr;
    Platform::TTrackBar* trbGray = nullptr;

    Platform::TListBox* lsbWindows = nullptr;

    Platform::TRadioGroup* rgrNumbers = nullptr;
    Platform::TCheckBox* chbSpace = nullptr;
    Platform::TCheckBox* chbComma = nullptr;
    Platform::TCheckBox* chbNames = nullptr;
    Platform::TLabel* lblHSBValue = nullptr;
    Platform::TLabel* lblRGBValue = nullptr;
    Platform::TLabel* lblCMYValue = nullptr;
    Platform::TLabel* lblCMYKValue = nullptr;
    Platform::TLabel* lblGrayTitle = nullptr;
    Platform::TLabel* lblGrayValue = nullptr;
    Platform::TSpeedButton* sbtGray = nullptr;
    Platform::TSpeedButton* sbtContrast = nullptr;
    Platform::TLabel* lblContrastValue = nullptr;
    Platform::TSpeedButton* sbtVision = nullptr;

    Platform::TPanel* pnlReferenceColor = nullptr;
    Platform::TPanel* pnlColor = nullptr;
    Platform::TButton* btnHelp = nullptr;
    Platform::TButton* btnOk = nullptr;
    Platform::TButton* btnCancel = nullptr;
    Platform::TSpeedButton* sbtScreenPicker = nullptr;

    // The page operations of the channel, Windows, Info and Internet pages.
    void UpdateHSBUpDown();
    void UpdateSaturation();
    void UpdateBrightness();
    void UpdateRGBUpDown();
    void UpdateCMYUpDown();
    void UpdateCMYKUpDown();
    void UpdateGrayUpDown();
    void UpdateSysColors();
    void UpdateInternet();
    void UpdateInfo();
    void UpdateNamesCheckBox();

    // The line of the Info page for these names and values, in the format
    // its option controls choose.
    std::string FormatInfoLine(const std::vector<std::string>& Names,
                               const std::vector<double>& Values) const;
    Platform::TPanel& CollectionCell(int Index) const;
    // Makes Color the current colour as a click on a cell holding it does.
    void TakeColor(TColor Color);
    // "Contrast 4.54:1  AA \u2713  AAA \u2717  Lc 63.1" for the two swatches.
    std::string ContrastLine() const;
    // The swatches drawn as seen with the deficiency, or as they are.
    void ShowVision(std::optional<Colors::TDeficiency> Deficiency);
    // Takes the clipboard's text as the current colour; rings the bell for
    // text that is no colour.
    void PasteColor();
    // The sheet whose Tag is the page's ordinal, or null (also for a value
    // outside the nine pages).
    Platform::TTabSheet* SheetOf(TDialogPage Page) const;
    // The tabs of these pages shown, the others hidden, and nothing more.
    void SetTabsVisible(TDialogPages Pages);
    // Makes the page's sheet the shown one when its tab is visible, without
    // the page control's events; true when the shown sheet changed.
    bool ShowSheetOf(TDialogPage Page);
    // The Tag of the active sheet, which is its page's ordinal; -1 when no
    // tab is visible.
    int ActiveTag() const;

    // Channel pages: the gradient bars and the presses on them.
    // The level that pixel X of a bar Width pixels wide stands for on a scale
    // of Scale, X * Scale div Width truncated, held within 32 bits; none for
    // a bar without columns.
    static std::optional<int32_t> BarLevel(int32_t X, int32_t Scale, int32_t Width);
    // The columns a bar is drawn in: one per device pixel across the box, so
    // that a high-density screen shows a level per pixel it has; the box's
    // Width at a pixel ratio of 1.
    static int32_t Columns(Platform::TPaintBox& Box);
    // Draws column X of Columns(Box) over the box's full height in Color.
    static void DrawColumn(Platform::TPaintBox& Box, int32_t X, TColor Color);
    // The sender of a bar's event as the paint box it is; raises
    // Rtl::Exception for anything else.
    static Platform::TPaintBox& PaintBoxOf(TObject* Sender);

    // Accessible names.
    // The control of that name; raises Rtl::Exception when there is none.
    Platform::TControl& Named(const std::string& Name) const;
    // Names every control a caption or hint does not name well; once the
    // description is read.
    void NameControls();
    // The names that follow the colours of the swatches and of a cell.
    void NameSwatches();
    void NameCell(int Index);

    // The Internet grid's frame is named after the cell under its cursor.
    void NameInternetFocus();

    // Keyboard paths.
    // Makes the VGA panels, the Internet grid, the swatches and the cells
    // each one tab stop, with the arrow keys inside.
    void SetUpKeyboard();
    void pnlVGAKeyDown(TObject* Sender, uint16_t& Key, Platform::TShiftState Shift);
    void pnlCollectionKeyDown(TObject* Sender, uint16_t& Key, Platform::TShiftState Shift);
    void pnlColorsKeyDown(TObject* Sender, uint16_t& Key, Platform::TShiftState Shift);
    void pnlInternetKeyDown(TObject* Sender, uint16_t& Key, Platform::TShiftState Shift);
    void pnlInternetEnter(TObject* Sender);
    // The focus of the Info page's copy buttons: a frame beneath the button
    // of the row it stands on, of no size without the focus.
    void SetUpCopyFocus();
    // Moves it by an arrow key, Home or End over the shown rows; false for
    // any other key.
    bool MoveCopyFocus(uint16_t Key);
    void PlaceCopyFocus();
    // Marks the cell under the grid's cursor while the grid has the focus.
    void DrawInternetFocus();

    // The frame of the Internet grid, which takes its focus.
    Platform::TPanel* FInternetFrame = nullptr;
    // The cell under the grid's keyboard cursor (column, row).
    Platform::TPoint FInternetFocus{0, 0};
    // The copy buttons from the top, the focus frame made for them, owned by
    // the form, and the row it stands on.
    std::array<Platform::TSpeedButton*, 6> FCopyButtons{};
    Platform::TPanel* FCopyFocus = nullptr;
    size_t FCopyRow = 0;

    // The component that runs the form; not owned.
    TDialogLink* FDialog = nullptr;
    // The current colour as last stored; what a page switch carries over.
    TRGB FRGB{0, 0, 0};
    // The selected cell of the Internet grid (column, row), or (-1, -1).
    Platform::TPoint FInternetCell{0, 0};
    // What the saturation and brightness bars were last drawn from: one
    // change on the HSB page runs several handlers that each update them.
    struct TBarDrawn {
        int32_t Columns = 0;
        int32_t Height = 0;
        double Hue = 0;
        double Saturation = 0;
        bool operator==(const TBarDrawn&) const = default;
    };
    std::optional<TBarDrawn> FSaturationDrawn;
    std::optional<TBarDrawn> FBrightnessDrawn;
    // Whether the Help button opens a topic per page.
    bool FAutoHelp = false;
    // Made when the picker button is first shown; owned by the form.
    Platform::TScreenPicker* FScreenPicker = nullptr;
    bool FContrastInfo = false;
    // The deficiency the swatches are drawn with; none for normal vision.
    std::optional<Colors::TDeficiency> FVision;
    // Made while clipboard colours are on; owned by the form.
    Platform::TKeyShortcut* FCopyKey = nullptr;
    Platform::TKeyShortcut* FPasteKey = nullptr;

    // Looked up once the description is read.
    // The 16 VGA panels, the dark row and then the light one, each left to
    // right.
    std::array<Platform::TPanel*, 16> FVGAPanels{};
    std::array<Platform::TPanel*, CollectionCellCount> FCells{};
    std::array<Platform::TTabSheet*, DialogPageCount> FSheets{};

    // What a speed button leaves out of a glyph drawn in code.
    static constexpr TColor GlyphBackground = Platform::clOlive;

    // The palette and system-colour pages.
    // FInternetCell when no cell is selected.
    static constexpr Platform::TPoint NoInternetCell{-1, -1};
    // The selection mark of the VGA panels and the Internet grid, drawn by
    // their symbol font.
    inline static const std::string Marker = std::string(1, Platform::SymbolMarker);
    // The colour of the Internet grid's cell, column 0..17 and row 0..11.
    static TColor GetInternetColor(int Column, int Row);
    // The first cell in row-major order whose colour is exactly Value;
    // NoInternetCell when there is none.
    static Platform::TPoint InternetCellOf(const TRGB& Value);
    // Shows the grid colour nearest to Target, by a distance that weights
    // each channel by Target's own value in it.
    void RoundToInternet(const TRGB& Target);
    // The system colour index of the Windows list's entry; COLOR_SCROLLBAR
    // for an index outside the 25 entries.
    static int GetIndexColor(int Index);
};

}  // namespace Dialog
