// The platform layer against plain Qt: building a form the size of the
// colour dialog from its description, and repainting a gradient bar.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "BenchMain.h"
#include "BenchPaint.h"
#include "FormClass.h"
#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ControlImpl.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/PaintBox.h"
#include "platform/TrackBar.h"
#include "platform/UpDown.h"
#include "rtl/Text.h"

namespace {

using namespace Platform;

// The string handed to the base is the class name that descriptions here write for their root
// object, as in "object frmBench: TBenchForm". The form supplies the handlers those descriptions
// name.
class TBenchForm : public PlatformTest::TFormClass<TBenchForm, "TBenchForm"> {
public:
    explicit TBenchForm(const std::string& description) : TFormClass(&Application())
    {
        ReadDescription(description);
    }
    static TMethodTable Methods()
    {
        // The quoted names are what descriptions write after OnChange and OnPaint, so a handler
        // renamed here must be renamed in the description text as well.
        return {Method("Changed", &TBenchForm::Changed), Method("Painted", &TBenchForm::Painted)};
    }
    // Does nothing, so a change event from an edit or a track bar costs only its dispatch.
    void Changed(TObject*) {}
    // Draws the bar as one vertical line per pixel column, each in its own colour. QtGradientBar
    // below steps through the same columns with the same formula, and the two must stay alike for
    // the paint figures to compare.
    void Painted(TObject* sender)
    {
        // The cast to a reference throws if the sender is of another class, so only a TPaintBox
        // may name this handler.
        auto& box = dynamic_cast<TPaintBox&>(*sender);
        TCanvas& canvas = box.Canvas();
        for (int x = 0; x < box.Width(); ++x) {
            // The product is taken before the integer division, which keeps the ramp smooth: at a
            // width of 237, x = 118 gives 126 and the last column, x = 236, gives 253. A width of
            // zero never gets here, as the loop does not start.
            canvas.Pen().SetColor(x * 255 / box.Width());
            canvas.MoveTo(x, 0);
            canvas.LineTo(x, box.Height());
        }
    }
};

// Nothing is escaped, so the text must not hold an apostrophe, which would end the quoted string
// early.
std::string Quote(const std::string& text) { return "'" + text + "'"; }

// Writes one object block with its geometry first, then the body, then the closing "end". The body
// may hold properties followed by whole blocks made by this same function, which is how children
// are nested. A body that is not empty must finish with a line break, or "end" would run on from
// its last line.
std::string Object(const std::string& name, const std::string& cls, const std::string& body, int l,
                   int t, int w, int h)
{
    return "object " + name + ": " + cls + "\nLeft = " + std::to_string(l) +
           "\nTop = " + std::to_string(t) + "\nWidth = " + std::to_string(w) +
           "\nHeight = " + std::to_string(h) + "\n" + body + "end\n";
}

// Makes a glyph property out of a 16 by 16 bitmap, written as hexadecimal text between braces, so
// that the speed buttons have image data to decode when the form is read.
std::string GlyphData()
{
    // Sixteen entries, as many as a 4-bit index can address.
    std::vector<TColor> palette(16, clOlive);
    palette[0] = clBlack;
    // One index for each of the 16 * 16 pixels. All are 1, so every pixel takes the olive entry
    // and none the black one.
    std::vector<uint8_t> indexes(256, 1);
    std::string hex;
    for (uint8_t b : TBitmap::Encode4Bit(16, 16, palette, indexes)) {
        static const char* digits = "0123456789ABCDEF";
        // The high half of the byte goes first: 0x4D becomes "4" and then "D".
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return "Glyph = {" + hex + "}\n";
}

// The colour dialog's controls as description objects: nine sheets, 14
// channel rows of six controls, 16 palette cells, a list of 25 items, option
// groups, copy buttons, 32 collection cells and the buttons. Every name ends
// in suffix, so that copies can stand side by side in one form.
std::string DialogControls(const std::string& s)
{
    std::string sheets;
    const char* pages[] = {"VGA",  "Internet", "HSB",     "RGB", "CMY",
                           "CMYK", "Gray",     "Windows", "Info"};
    // Channel rows for the page at the same index in pages, 14 in all. BuildDialogControls repeats
    // both tables, and a change to one copy without the other would leave the two sides building
    // different widgets.
    const int rows[] = {0, 0, 3, 3, 3, 4, 1, 0, 0};
    for (int p = 0; p < 9; ++p) {
        std::string body = "Caption = " + Quote(pages[p]) + "\nTag = " + std::to_string(p) + "\n";
        for (int r = 0; r < rows[p]; ++r) {
            // Page, row and suffix together keep the names apart: row 1 of HSB in the copy with
            // suffix "_2" gives "HSB1_2", and its edit is "edtHSB1_2".
            const std::string ch = std::string(pages[p]) + std::to_string(r) + s;
            // Rows are 48 pixels apart. The fourth row of CMYK starts at 4 + 48 * 3 = 148 and its
            // track bar ends at 148 + 24 + 21 = 193, still inside the sheet's height of 197.
            const int y = 4 + 48 * r;
            body += Object("lbl" + ch, "TLabel", "Caption = '&Channel'\n", 8, y, 50, 13);
            body += Object("edt" + ch, "TEdit", "MaxLength = 3\nText = '0'\nOnChange = Changed\n",
                           8, y + 16, 41, 21);
            // The up-down refers to its edit by name, so both names must be built from the same
            // ch.
            body += Object("udn" + ch, "TUpDown", "Associate = edt" + ch + "\nMax = 255\n", 48,
                           y + 16, 15, 21);
            // The paint box is nested in the panel's body, so its position counts from the panel.
            // It is four pixels smaller each way, 237 by 13 in 241 by 17, as is the inner widget
            // that the Qt side puts at (2, 2) in its frame.
            body += Object("pnl" + ch, "TPanel",
                           "BorderStyle = bsSingle\nBevelOuter = bvNone\n" +
                               Object("pnt" + ch, "TPaintBox",
                                      "Align = alClient\nCursor = crCross\nOnPaint = Painted\n", 0,
                                      0, 237, 13),
                           80, y + 4, 241, 17);
            body += Object("trb" + ch, "TTrackBar",
                           "Max = 255\nPageSize = 10\nTickStyle = tsNone\nOnChange = Changed\n", 72,
                           y + 24, 257, 21);
        }
        if (p == 0) {
            // Two rows of eight cells: c = 0 stands at (36, 66), and c = 9 at (68, 98), one cell
            // right and one down.
            for (int c = 0; c < 16; ++c) {
                body +=
                    Object("pnlVGA" + std::to_string(c) + s, "TPanel",
                           "BorderStyle = bsSingle\nBevelOuter = bvNone\nFont.Name = 'Wingdings'\n"
                           "Font.Charset = SYMBOL_CHARSET\nFont.Height = -37\n",
                           36 + 32 * (c % 8), 66 + 32 * (c / 8), 32, 32);
            }
        }
        if (p == 1) {
            body += Object("sbtRound" + s, "TSpeedButton",
                           GlyphData() + "Margin = 1\nShowHint = True\n", 300, 12, 23, 24);
        }
        if (p == 7) {
            // The string list opens with a parenthesis here and is closed where the body is put
            // together. At 13 pixels an item, 25 items need 325 pixels, more than the list's
            // height of 173.
            std::string items = "Items = (\n";
            for (int i = 0; i < 25; ++i)
                items += "'System colour " + std::to_string(i) + "'\n";
            body +=
                Object("lsbWindows" + s, "TListBox",
                       items + ")\nStyle = lbOwnerDrawFixed\nItemHeight = 13\n", 8, 12, 317, 173);
        }
        if (p == 8) {
            body +=
                Object("rgrNumbers" + s, "TRadioGroup",
                       "Caption = 'Numbers'\nItems = ('&Decimal' '&Hexadecimal')\nItemIndex = 0\n",
                       16, 12, 109, 53);
            // Both check boxes are written into the group box's body, which makes them its
            // children, with positions counted from its corner.
            body += Object("grbFormat" + s, "TGroupBox",
                           "Caption = 'Format'\n" +
                               Object("chbSpace" + s, "TCheckBox",
                                      "Caption = '&Space'\nChecked = True\n", 10, 14, 61, 17) +
                               Object("chbNames" + s, "TCheckBox",
                                      "Caption = 'Value &names'\nChecked = True\n", 80, 14, 89, 17),
                           136, 12, 177, 53);
            for (int r = 0; r < 5; ++r) {
                // The row number comes before the suffix, so row 3 of the copy with suffix "_1"
                // gives "sbtCopy3_1".
                const std::string n = std::to_string(r) + s;
                body += Object("sbtCopy" + n, "TSpeedButton", GlyphData(), 16, 84 + 20 * r, 14, 14);
                body +=
                    Object("lblTitle" + n, "TLabel", "Caption = 'HSB:'\n", 40, 84 + 20 * r, 30, 13);
                body += Object("lblValue" + n, "TLabel",
                               "Caption = 'Hue 0, Saturation 0, Brightness 0'\n", 80, 84 + 20 * r,
                               200, 13);
            }
        }
        // By now the body holds all of the page's controls, so the sheet's block encloses them.
        // The sheets are in turn enclosed by the page control below.
        sheets += Object("tsh" + std::string(pages[p]) + s, "TTabSheet", body, 4, 24, 333, 197);
    }
    std::string cells;
    // Names count from 1, so the offset takes one away: n = 1 stands at 0, n = 16 at 240, and n =
    // 17 is back at 0.
    for (int n = 1; n <= 32; ++n) {
        cells += Object("pnl" + std::to_string(n) + s, "TPanel",
                        "Align = alLeft\nBorderStyle = bsSingle\nColor = clSilver\n",
                        16 * ((n - 1) % 16), 0, 16, 16);
    }
    // The active page is given by name and must be one of the sheets built above, suffix included.
    // It is the page with the most channel rows, four.
    std::string form =
        Object("pgcSystems" + s, "TPageControl",
               "Align = alTop\nActivePage = tshCMYK" + s + "\n" + sheets, 0, 0, 341, 225);
    form +=
        Object("pnlCollection" + s, "TPanel", "BevelOuter = bvNone\n" + cells, 77, 236, 261, 32);
    form += Object("btnOk" + s, "TButton", "Caption = 'OK'\nDefault = True\nModalResult = 1\n", 172,
                   280, 77, 25);
    form += Object("btnCancel" + s, "TButton",
                   "Caption = 'Cancel'\nCancel = True\nModalResult = 2\n", 256, 280, 77, 25);
    return form;
}

// A description is kept parsed from its second reading on, as for a form
// shown again: the measured readings come after two.
void KeepParsed(const std::string& description)
{
    // Shared by all the benchmarks here and kept between calls. The library may run a benchmark
    // function several times while it settles the iteration count, and only the first run with a
    // given description does the two extra readings.
    static std::set<size_t> kept;
    // insert() reports true in second only when the hash was not yet in the set.
    if (kept.insert(std::hash<std::string>()(description)).second) {
        for (int reading = 0; reading < 2; ++reading)
            const TBenchForm form(description);
    }
}

// A form holding copies of the dialog's controls.
std::string DialogSizedDescription(int copies = 1)
{
    // The client size is the fixed size that the Qt side gives its window.
    std::string form =
        "object frmBench: TBenchForm\nClientWidth = 341\nClientHeight = 312\nBorderStyle = "
        "bsDialog\n";
    for (int c = 0; c < copies; ++c) {
        std::string suffix;
        // The first copy keeps the plain names. The underscore matters: without it, cell 1 of copy
        // 1 would be "pnl11", the name cell 11 of the first copy already has. With it the name is
        // "pnl1_1".
        if (c > 0)
            suffix.append("_").append(std::to_string(c));
        form += DialogControls(suffix);
    }
    return form + "end\n";
}

// The widgets of every page's controls made at once, as Qt's peer makes
// them: a form read makes those of the pages not shown yet only as each
// page is first shown.
void MakeWaitingWidgets(const TComponent& owner)
{
    // Goes through the owner's flat list of components, not down the tree of parents and children,
    // so no recursion is needed.
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        // The cast gives null for a component that is not a TWinControl, and such a component is
        // passed over. So is a control that no longer waits, which makes a second call on the same
        // form harmless.
        auto* control = dynamic_cast<TWinControl*>(owner.Components(i));
        if (control && control->WaitsForWidget())
            control->HandleNeeded();
    }
}

// Times a form's whole life: read, optionally given all its widgets, freed, and the events left
// behind delivered. With everyPage false, the widgets of pages not yet shown stay unmade and their
// cost is not in the figure.
void ReadDialog(benchmark::State& state, bool everyPage)
{
    const std::string description = DialogSizedDescription();
    KeepParsed(description);
    // Declared outside the loop because the counter is reported after the last form has gone.
    int components = 0;
    for (auto _ : state) {
        {
            // The inner block ends the form's life before the posted events are sent, so its
            // destruction falls inside the timed iteration and what it posted does not pile up for
            // the next one.
            TBenchForm form(description);
            if (everyPage)
                MakeWaitingWidgets(form);
            components = form.ComponentCount();
            benchmark::DoNotOptimize(components);
        }
        QCoreApplication::sendPostedEvents();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["components"] = components;
}

void ReadDialogDescription(benchmark::State& state) { ReadDialog(state, false); }
// The fuller of the two comparisons: it makes the widgets of the hidden pages too, as the Qt side
// does. Both readings are paired with the same Qt benchmark.
void ReadDialogEveryPage(benchmark::State& state) { ReadDialog(state, true); }

// The same widgets built by hand in Qt, without a description.
void BuildDialogControls(QWidget& form)
{
    auto* tabs = new QTabWidget(&form);
    tabs->setGeometry(0, 0, 341, 225);
    const char* pages[] = {"VGA",  "Internet", "HSB",     "RGB", "CMY",
                           "CMYK", "Gray",     "Windows", "Info"};
    const int rows[] = {0, 0, 3, 3, 3, 4, 1, 0, 0};
    for (int p = 0; p < 9; ++p) {
        // Made without a parent. addTab() at the end of the loop gives the sheet to the tab
        // widget, so it and all its children are freed with the form.
        auto* sheet = new QWidget;
        for (int r = 0; r < rows[p]; ++r) {
            const int y = 4 + 48 * r;
            (new QLabel("&Channel", sheet))->setGeometry(8, y, 50, 13);
            auto* edit = new QLineEdit("0", sheet);
            edit->setGeometry(8, y + 16, 41, 21);
            edit->setMaxLength(3);
            // An up-down is one widget drawing both its arrows, as ours is.
            (new QWidget(sheet))->setGeometry(48, y + 16, 15, 21);
            // Stands for the bordered panel, and the plain widget inside it for the paint box.
            auto* frame = new QFrame(sheet);
            frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            frame->setGeometry(80, y + 4, 241, 17);
            (new QWidget(frame))->setGeometry(2, 2, 237, 13);
            auto* slider = new QSlider(Qt::Horizontal, sheet);
            slider->setRange(0, 255);
            slider->setGeometry(72, y + 24, 257, 21);
        }
        if (p == 0) {
            for (int c = 0; c < 16; ++c) {
                auto* cell = new QFrame(sheet);
                cell->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                cell->setGeometry(36 + 32 * (c % 8), 66 + 32 * (c / 8), 32, 32);
            }
        }
        if (p == 1)
            (new QToolButton(sheet))->setGeometry(300, 12, 23, 24);
        if (p == 7) {
            auto* list = new QListWidget(sheet);
            list->setGeometry(8, 12, 317, 173);
            for (int i = 0; i < 25; ++i)
                list->addItem(QString("System colour %1").arg(i));
        }
        if (p == 8) {
            auto* numbers = new QGroupBox("Numbers", sheet);
            numbers->setGeometry(16, 12, 109, 53);
            new QRadioButton("&Decimal", numbers);
            new QRadioButton("&Hexadecimal", numbers);
            auto* format = new QGroupBox("Format", sheet);
            format->setGeometry(136, 12, 177, 53);
            (new QCheckBox("&Space", format))->setGeometry(10, 14, 61, 17);
            (new QCheckBox("Value &names", format))->setGeometry(80, 14, 89, 17);
            for (int r = 0; r < 5; ++r) {
                (new QToolButton(sheet))->setGeometry(16, 84 + 20 * r, 14, 14);
                (new QLabel("HSB:", sheet))->setGeometry(40, 84 + 20 * r, 30, 13);
                (new QLabel("Hue 0, Saturation 0, Brightness 0", sheet))
                    ->setGeometry(80, 84 + 20 * r, 200, 13);
            }
        }
        tabs->addTab(sheet, pages[p]);
    }
    auto* collection = new QWidget(&form);
    collection->setGeometry(77, 236, 261, 32);
    // Counts from 0, unlike the cells of the description, and wraps into two rows: n = 17 stands
    // at (16, 16).
    for (int n = 0; n < 32; ++n) {
        auto* cell = new QFrame(collection);
        cell->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        cell->setGeometry(16 * (n % 16), 16 * (n / 16), 16, 16);
    }
    (new QPushButton("OK", &form))->setGeometry(172, 280, 77, 25);
    (new QPushButton("Cancel", &form))->setGeometry(256, 280, 77, 25);
}

// The form is a local, so freeing all its child widgets is part of the measured work, as it is for
// a form that is read.
void BuildDialogWidgets()
{
    QWidget form;
    form.setFixedSize(341, 312);
    BuildDialogControls(form);
    // Using the child count gives the built tree a visible result.
    benchmark::DoNotOptimize(form.children().size());
}

void QtBuildDialogWidgets(benchmark::State& state)
{
    for (auto _ : state) {
        BuildDialogWidgets();
        // Runs after the form is freed, in the same place as in ReadDialog, so both sides carry
        // the same cleaning up.
        QCoreApplication::sendPostedEvents();
    }
    state.SetItemsProcessed(state.iterations());
}

// Reading a description of 1, 10 and 100 times the dialog's controls, per
// component read, against Qt building the same widgets by hand (counted by
// the components of our description). Each form gets the events posted to
// it before it is freed, as a form that is shown does: a widget freed with
// events pending searches the whole queue, which grows with the form. The
// measured steps on their own, for counting their instructions.
[[gnu::noinline]] int MeasuredReadOurs(const std::string& description)
{
    // The events are sent while the form still lives, and the count is taken before it is
    // destroyed on return.
    const TBenchForm form(description);
    QCoreApplication::sendPostedEvents();
    return form.ComponentCount();
}

[[gnu::noinline]] int MeasuredReadEveryPage(const std::string& description)
{
    const TBenchForm form(description);
    // Must come before the events are sent, so that whatever the new widgets post is delivered as
    // well before the form is freed.
    MakeWaitingWidgets(form);
    QCoreApplication::sendPostedEvents();
    return form.ComponentCount();
}

// All copies go into one window at the same coordinates, as the copies in a scaled description do.
// They overlap, which does not matter here as the window is never shown.
[[gnu::noinline]] void MeasuredBuildQt(int copies)
{
    QWidget form;
    form.setFixedSize(341, 312);
    for (int c = 0; c < copies; ++c)
        BuildDialogControls(form);
    QCoreApplication::sendPostedEvents();
}

// Gives the Qt side its unit of work, since it has no components of its own to count. One form is
// read on the first call and the number kept. QtBuildScaledWidgets asks for it after its timed
// loop, so that reading is not measured.
int ComponentsPerCopy()
{
    static const int components = TBenchForm(DialogSizedDescription()).ComponentCount();
    return components;
}

// The shared loop for both kinds of reading, with read choosing which. The benchmark's argument is
// the number of copies, and the description is built and its early readings done before timing
// starts.
void ReadScaled(benchmark::State& state, int (*read)(const std::string&))
{
    const std::string description = DialogSizedDescription(static_cast<int>(state.range(0)));
    KeepParsed(description);
    int components = 0;
    for (auto _ : state) {
        components = read(description);
        // read() has already sent the events of the living form; this call delivers those its
        // destruction posted.
        QCoreApplication::sendPostedEvents();
    }
    // Items are components, not forms, so the rates at 1, 10 and 100 copies can be set side by
    // side: a flat rate means the cost grows in step with the size.
    state.SetItemsProcessed(state.iterations() * components);
    state.counters["components"] = components;
}

void ReadScaledDescription(benchmark::State& state) { ReadScaled(state, MeasuredReadOurs); }
void ReadScaledEveryPage(benchmark::State& state) { ReadScaled(state, MeasuredReadEveryPage); }

void QtBuildScaledWidgets(benchmark::State& state)
{
    const int copies = static_cast<int>(state.range(0));
    for (auto _ : state) {
        MeasuredBuildQt(copies);
        QCoreApplication::sendPostedEvents();
    }
    // Counted in the components of our description, so the rate has the same unit as in
    // ReadScaled.
    state.SetItemsProcessed(state.iterations() * copies * ComponentsPerCopy());
}

// A page control of 9, 90 and 270 tabs shown up to its first paint, per tab,
// against a QTabWidget of as many.
std::string TabsDescription(int tabs)
{
    // The sheets are empty and carry only a caption, so the cost measured is that of the tabs
    // themselves. Each block ends with a line break, ready to stand in the page control's body.
    std::string sheets;
    for (int n = 0; n < tabs; ++n) {
        sheets += "object tsh" + std::to_string(n) + ": TTabSheet\nCaption = 'Page " +
                  std::to_string(n) + "'\nend\n";
    }
    return "object frmBench: TBenchForm\nClientWidth = 341\nClientHeight = 225\n" +
           Object("pgcTabs", "TPageControl", "Align = alClient\n" + sheets, 0, 0, 341, 225) +
           "end\n";
}

// Reads, shows and waits for the paint, then frees the form on return. The result says whether a
// paint came, and the caller gives up the benchmark if not.
[[gnu::noinline]] bool MeasuredTabsOurs(const std::string& description)
{
    TBenchForm form(description);
    QWidget* window = form.Impl().Widget();
    form.Show();
    // Made after the form is shown, in the same order as on the Qt side, so both waits cover the
    // same stretch.
    const Bench::TPaintCounter counter(window);
    return Bench::WaitForPaint(counter);
}

// The tab widget belongs to the window and each page to the tab widget, so leaving the function
// frees them all within the measured time.
[[gnu::noinline]] bool MeasuredTabsQt(int tabs)
{
    QWidget window;
    window.resize(341, 225);
    auto* tabWidget = new QTabWidget(&window);
    tabWidget->setGeometry(0, 0, 341, 225);
    for (int n = 0; n < tabs; ++n)
        tabWidget->addTab(new QWidget, "Page " + QString::number(n));
    window.show();
    const Bench::TPaintCounter counter(&window);
    return Bench::WaitForPaint(counter);
}

void ShowManyTabs(benchmark::State& state)
{
    const auto tabs = static_cast<int>(state.range(0));
    const std::string description = TabsDescription(tabs);
    KeepParsed(description);
    for (auto _ : state) {
        // The return leaves the timed loop at once, as the library expects after an error is
        // reported.
        if (!MeasuredTabsOurs(description))
            return state.SkipWithError("no paint");
        // The event type is named because a plain sendPostedEvents() outside an event loop leaves
        // objects given to deleteLater() waiting. Sent here, they go in the iteration that made
        // them and do not burden later ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Per tab, so the rates for 9, 90 and 270 tabs can be compared directly.
    state.SetItemsProcessed(state.iterations() * tabs);
}

void QtShowManyTabs(benchmark::State& state)
{
    const auto tabs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (!MeasuredTabsQt(tabs))
            return state.SkipWithError("no paint");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.SetItemsProcessed(state.iterations() * tabs);
}

// One gradient bar of the dialog: 237 one-pixel columns, repainted at once.
// The measured steps on their own, for counting their instructions.
[[gnu::noinline]] void RepaintBox(TPaintBox& box, QWidget& widget, QImage& screen)
{
    box.Invalidate();
    // The region limits the paint to the box's part of its host. render() puts the region's top
    // left corner at the given offset, here (0, 0), so an image the size of the box is enough
    // although the box stands at (8, 8).
    widget.render(&screen, QPoint(), QRegion(box.Impl().HostRect()));
}

// The bar is a widget of its own, so it is rendered whole and needs no region.
[[gnu::noinline]] void RenderQtBar(QWidget& bar, QImage& screen) { bar.render(&screen); }

void PaintBoxRepaint(benchmark::State& state)
{
    TBenchForm form("object frmBench: TBenchForm\nClientWidth = 300\nClientHeight = 40\n" +
                    Object("pntBar", "TPaintBox", "OnPaint = Painted\n", 8, 8, 237, 13) + "end\n");
    // The name must be the one in the description just above, as the result is used without a
    // check.
    auto& box = dynamic_cast<TPaintBox&>(*form.FindComponent("pntBar"));
    QImage screen(box.Width(), box.Height(), QImage::Format_ARGB32_Premultiplied);
    // The box is drawn by the form's widget: render() runs its paint event
    // over the box's area at once, as a repaint on screen would.
    QWidget* widget = box.Impl().Host();
    for (auto _ : state)
        RepaintBox(box, *widget, screen);
    state.SetItemsProcessed(state.iterations());
}

// The counterpart of TBenchForm::Painted: the same columns and the same integer ramp, placed in
// the red channel.
class QtGradientBar : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        // One column fill each, the cheapest way QPainter draws a column.
        QPainter painter(this);
        for (int x = 0; x < width(); ++x)
            painter.fillRect(x, 0, 1, height(), QColor(x * 255 / width(), 0, 0));
    }
};

void QtWidgetRepaint(benchmark::State& state)
{
    QWidget window;
    window.resize(300, 40);
    auto* bar = new QtGradientBar;
    // From here the window owns the bar and frees it. The window is never shown, as render()
    // paints a hidden widget too.
    bar->setParent(&window);
    bar->setGeometry(8, 8, 237, 13);
    QImage screen(bar->width(), bar->height(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        RenderQtBar(*bar, screen);
    state.SetItemsProcessed(state.iterations());
}

// The chain a track-bar move runs on a channel page: the bar's change
// handler sets the up-down, which writes its edit, whose change handler sets
// the bar again (no change, no further event).
class TChainForm : public PlatformTest::TFormClass<TChainForm, "TChainForm"> {
public:
    // The description, Methods() and Fields() must agree on every name: events are tied to the
    // handlers and components to the fields through them.
    TChainForm() : TFormClass(&Application())
    {
        ReadDescription(R"(object frmChain: TChainForm
  object trbRed: TTrackBar
    Max = 255
    OnChange = trbRedChange
  end
  object edtRed: TEdit
    Text = '0'
    OnChange = edtRedChange
  end
  object udnRed: TUpDown
    Associate = edtRed
    Max = 255
  end
end
)");
    }
    static TMethodTable Methods()
    {
        return {Method("trbRedChange", &TChainForm::trbRedChange),
                Method("edtRedChange", &TChainForm::edtRedChange)};
    }
    static TFieldTable Fields()
    {
        return {Field("trbRed", &TChainForm::trbRed), Field("edtRed", &TChainForm::edtRed),
                Field("udnRed", &TChainForm::udnRed)};
    }
    // For a move to 5, this sets the up-down to 5, the edit then receives "5", and edtRedChange
    // sends 5 back to the bar, which already stands there, so the chain stops.
    void trbRedChange(TObject*) { udnRed->SetPosition(trbRed->Position()); }
    // The text must be a whole number. In this chain it is, being either the '0' of the
    // description or what the up-down wrote.
    void edtRedChange(TObject*) { trbRed->SetPosition(Rtl::StrToInt(edtRed->Text())); }

    // Null until the description has been read. The handlers use these pointers unchecked.
    TTrackBar* trbRed = nullptr;
    TEdit* edtRed = nullptr;
    TUpDown* udnRed = nullptr;
};

// The measured step by itself: the whole chain runs inside this one call.
[[gnu::noinline]] void MoveTrackBar(TTrackBar& bar, int32_t position) { bar.SetPosition(position); }

[[gnu::noinline]] void MoveSlider(QSlider& slider, int position) { slider.setValue(position); }

void TrackBarChain(benchmark::State& state)
{
    TChainForm form;
    int32_t position = 0;
    for (auto _ : state) {
        // The first move is to 1 and 255 is followed by 0, so each iteration asks for a position
        // other than the current one. A repeated position would raise no change and measure
        // nothing. The range matches the bar's Max of 255.
        position = (position + 1) % 256;
        MoveTrackBar(*form.trbRed, position);
    }
    state.SetItemsProcessed(state.iterations());
}

// The same chain wired with Qt signals.
void QtSliderChain(benchmark::State& state)
{
    QWidget form;
    auto* slider = new QSlider(Qt::Horizontal, &form);
    slider->setRange(0, 255);
    auto* edit = new QLineEdit("0", &form);
    // The slider writes the edit directly, with no widget in the up-down's place.
    QObject::connect(slider, &QSlider::valueChanged, edit,
                     [edit](int value) { edit->setText(QString::number(value)); });
    // Closes the loop. The slider already holds the value, and setValue() with an unchanged value
    // emits nothing, so the signals end here.
    QObject::connect(edit, &QLineEdit::textChanged, slider,
                     [slider](const QString& text) { slider->setValue(text.toInt()); });
    int position = 0;
    for (auto _ : state) {
        position = (position + 1) % 256;
        MoveSlider(*slider, position);
    }
    state.SetItemsProcessed(state.iterations());
}

// Offscreen, so that the figures do not depend on a display server.
struct TQtApplication {
    TQtApplication()
    {
        // Must be done before the application is made, since Qt picks its platform plugin at that
        // point. A value already in the environment is kept, so a run can still be sent to a real
        // display.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        Application();
    }
} const QtApplication;

}  // namespace

BENCHMARK(ReadDialogDescription)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadDialogEveryPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtBuildDialogWidgets)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintBoxRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtWidgetRepaint)->Unit(benchmark::kMicrosecond);
VANTIX_PEER(ReadDialogDescription, QtBuildDialogWidgets);
VANTIX_PEER(ReadDialogEveryPage, QtBuildDialogWidgets);
// With no unit given, the library reports nanoseconds, which suits a single move better than
// microseconds.
BENCHMARK(TrackBarChain);
BENCHMARK(QtSliderChain);
VANTIX_PEER(PaintBoxRepaint, QtWidgetRepaint);
VANTIX_PEER(TrackBarChain, QtSliderChain);
// Each Arg reaches the function as state.range(0), here the number of copies.
BENCHMARK(ReadScaledDescription)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadScaledEveryPage)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtBuildScaledWidgets)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
// The sizes listed must be among those registered with Arg on both benchmarks.
VANTIX_SIZED_PEERS(ReadScaledDescription, QtBuildScaledWidgets, 1, 10, 100);
VANTIX_SIZED_PEERS(ReadScaledEveryPage, QtBuildScaledWidgets, 1, 10, 100);
BENCHMARK(ShowManyTabs)->Arg(9)->Arg(90)->Arg(270)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtShowManyTabs)->Arg(9)->Arg(90)->Arg(270)->Unit(benchmark::kMicrosecond);
VANTIX_SIZED_PEERS(ShowManyTabs, QtShowManyTabs, 9, 90, 270);
