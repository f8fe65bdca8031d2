// Reading and writing form descriptions: controls by class, properties by
// name, handlers and fields bound, and the errors of each kind.

#include <gtest/gtest.h>

#include <QPointer>
#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "FormClass.h"
#include "TestForm.h"
#include "TestSupport.h"
#include "platform/Button.h"
#include "platform/Edit.h"
#include "platform/PageControl.h"
#include "platform/Panel.h"
#include "platform/Reader.h"
#include "platform/TrackBar.h"
#include "platform/UpDown.h"
#include "platform/Writer.h"

using namespace Platform;

namespace {

// A form with control fields, as a dialog class has them.
class TFieldForm : public PlatformTest::TFormClass<TFieldForm, "TFieldForm"> {
public:
    // If the read throws, the constructor throws with it and the base class is torn down again, so
    // no half-built form is left; the error tests below count on that.
    explicit TFieldForm(std::string_view description) : TFormClass(&Application())
    {
        // The read has to stand in this body: the member initialisers have run by now, so the
        // pointers it binds are kept. Done from a base constructor, its results would be
        // overwritten with nullptr, 0 and false.
        ReadDescription(description);
    }
    // The names a description may give to an event. edtKeyPress takes a char& besides the sender,
    // so there is a handler that is found by name and still does not fit OnClick.
    static TMethodTable Methods()
    {
        return {Method("btnOkClick", &TFieldForm::btnOkClick),
                Method("FormCreate", &TFieldForm::FormCreate),
                Method("edtKeyPress", &TFieldForm::edtKeyPress)};
    }
    // A field listed here must occur in the description with the field's class, or the read fails.
    // That is why Extreme further down has a pnlMain and a btnOk too.
    static TFieldTable Fields()
    {
        return {Field("pnlMain", &TFieldForm::pnlMain), Field("btnOk", &TFieldForm::btnOk)};
    }

    void btnOkClick(TObject*) { ++Clicks; }
    void edtKeyPress(TObject*, char&) {}
    // Called through OnCreate while the constructor is still running, so it stores what it sees
    // then; a look at btnOk afterwards could not tell which came first, the binding or the event.
    void FormCreate(TObject*) { CreatedWithField = btnOk != nullptr; }

    TPanel* pnlMain = nullptr;
    TButton* btnOk = nullptr;
    int Clicks = 0;
    bool CreatedWithField = false;
};

constexpr const char* Good = R"(object frmMain: TFieldForm
  Caption = 'Main '#159
  ClientWidth = 200
  ClientHeight = 120
  Color = $00C0C0C0
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  Font.Color = clWindowText
  OnCreate = FormCreate
  object pnlMain: TPanel
    Left = 4
    Top = 4
    Width = 100
    Height = 60
    BorderStyle = bsSingle
    BevelOuter = bvNone
    Color = clBlue
    Cursor = crHandPoint
    Hint = 'It''s blue'
    object btnOk: TButton
      Left = 2
      Top = 2
      Width = 60
      Height = 25
      Caption = '&OK'
      Default = True
      ModalResult = 1
      TabOrder = 1
      OnClick = btnOkClick
    end
    object edtName: TEdit
      Left = 2
      Top = 30
      Width = 60
      Height = 21
      Text = 'abc'
      TabOrder = 0
    end
  end
end
)";

TEST(Reader, BuildsTheControlsSetsThePropertiesAndBindsHandlersAndFields)
{
    TFieldForm form(Good);
    ASSERT_NE(form.pnlMain, nullptr);
    ASSERT_NE(form.btnOk, nullptr);
    EXPECT_TRUE(form.CreatedWithField);  // OnCreate runs after the fields are bound
    EXPECT_EQ(form.Name(), "frmMain");
    // #159 is a decimal character code, and 159 is 0x9F, so the caption ends in that one byte.
    EXPECT_EQ(form.Caption(), "Main \x9F");
    EXPECT_EQ(form.Color(), clSilver);
    EXPECT_EQ(form.pnlMain->Parent(), &form);
    EXPECT_EQ(form.btnOk->Parent(), form.pnlMain);
    EXPECT_EQ(form.btnOk->Owner(), &form);
    EXPECT_EQ(form.pnlMain->Hint(), "It's blue");
    EXPECT_EQ(form.pnlMain->Cursor(), TCursor::crHandPoint);
    EXPECT_EQ(PlatformTest::WidgetOf(*form.pnlMain)->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(form.btnOk->ModalResult(), 1);
    EXPECT_EQ(form.btnOk->TabOrder(), 1);  // sorted once all siblings were read
    EXPECT_EQ(dynamic_cast<TEdit&>(*form.FindComponent("EDTNAME")).TabOrder(), 0);
    // Children stand inside the panel's two-pixel frame.
    EXPECT_EQ(PlatformTest::WidgetOf(*form.btnOk)->geometry(), QRect(4, 4, 60, 25));
    // One click does two things: it calls the bound handler, and it hands the button's ModalResult
    // of 1 on to the form.
    form.btnOk->Click();
    EXPECT_EQ(form.Clicks, 1);
    EXPECT_EQ(form.ModalResult(), 1);
}

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    // When the pattern is absent the check reports it and replace then throws std::out_of_range,
    // as npos lies beyond the end; a case cannot quietly go on with an undamaged text.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// Classes, properties, values and handlers are named in any case; a bound
// handler is written back as the description named it.
TEST(Reader, FindsNamesInAnyCase)
{
    std::string text = Replace(Good, "OnClick = btnOkClick", "ONCLICK = BTNOKCLICK");
    text = Replace(text, "OnCreate = FormCreate", "OnCreate = formcreate");
    text = Replace(text, "btnOk: TButton", "btnOk: tbutton");
    text = Replace(text, "bsSingle", "BSSINGLE");
    text = Replace(text, "Color = clBlue", "color = CLBLUE");
    text = Replace(text, "Default = True", "Default = tRUE");
    TFieldForm form(text);
    EXPECT_TRUE(form.CreatedWithField);
    EXPECT_EQ(form.pnlMain->Color(), clBlue);
    EXPECT_EQ(form.pnlMain->BorderStyle(), TBorderStyle::bsSingle);
    EXPECT_TRUE(form.btnOk->Default());
    form.btnOk->Click();
    EXPECT_EQ(form.Clicks, 1);
    EXPECT_NE(TWriter::WriteComponent(form).find("OnClick = BTNOKCLICK"), std::string::npos);
}

// A text is known by its whole content: one of the same length, start and
// end as a text read before is read as itself.
TEST(Reader, ReadsATextDifferingOnlyInTheMiddleAsItself)
{
    const std::string lime = Replace(Good, "Color = clBlue", "Color = clLime");
    // Guards the premise: clBlue and clLime both have six letters. With unequal lengths the texts
    // could be told apart without looking at the middle.
    ASSERT_EQ(lime.size(), std::string(Good).size());
    const TFieldForm blue(Good);
    const TFieldForm green(lime);
    EXPECT_EQ(blue.pnlMain->Color(), clBlue);
    EXPECT_EQ(green.pnlMain->Color(), clLime);
    EXPECT_EQ(TFieldForm(Good).pnlMain->Color(), clBlue);
}

TEST(Writer, WritesEveryPublishedPropertySoThatReadingItBackGivesTheSameValues)
{
    TFieldForm first(Good);
    const std::string written = TWriter::WriteComponent(first);
    EXPECT_NE(written.find("OnClick = btnOkClick"), std::string::npos);
    EXPECT_NE(written.find("Caption = 'Main '#159"), std::string::npos);
    TFieldForm second(written);
    EXPECT_EQ(second.Name(), "frmMain_1");  // the first still exists
    EXPECT_THROW(second.SetName("frmMain"), Rtl::Exception);
    // With its colon the pattern hits the object line. Apart from the numbered name both texts
    // must be equal, so a value that changes on being read back shows up here.
    EXPECT_EQ(TWriter::WriteComponent(second), Replace(written, "frmMain:", "frmMain_1:"));
    EXPECT_EQ(second.pnlMain->Color(), clBlue);
    second.btnOk->Click();
    EXPECT_EQ(second.Clicks, 1);
}

// A control's font is written as entries of its own among the control's
// properties, a charset without a name as its number.
// Forms of one class opened side by side take frmMain, frmMain_1, ... and
// a new one the first name that a freed one left.
TEST(Reader, FormsOfOneClassTakeTheFirstFreeNumberedName)
{
    std::vector<std::unique_ptr<TFieldForm>> forms;
    for (int n = 0; n < 40; ++n)
        forms.push_back(std::make_unique<TFieldForm>(Good));
    EXPECT_EQ(forms[0]->Name(), "frmMain");
    for (int n = 1; n < 40; ++n)
        EXPECT_EQ(forms[static_cast<size_t>(n)]->Name(), "frmMain_" + std::to_string(n));
    // Freed out of order, so that the reuse below has to follow the numbers and not the order of
    // freeing.
    for (int n : {17, 0, 3})
        forms[static_cast<size_t>(n)].reset();
    EXPECT_EQ(TFieldForm(Good).Name(), "frmMain");
    EXPECT_EQ(TFieldForm(Good).Name(), "frmMain");  // the one before is freed already
    std::vector<std::unique_ptr<TFieldForm>> more;
    // The gaps are filled from the lowest: frmMain, 3, 17. Then 1 to 39 are taken and counting
    // goes on with 40 and 41. The forms are held in more, otherwise the first name would be free
    // again each time.
    for (const char* name : {"frmMain", "frmMain_3", "frmMain_17", "frmMain_40", "frmMain_41"}) {
        more.push_back(std::make_unique<TFieldForm>(Good));
        EXPECT_EQ(more.back()->Name(), name);
    }
}

TEST(Writer, WritesTheFontInItsPlace)
{
    TFieldForm form(Good);
    form.Font().SetCharset(7);
    const std::string written = TWriter::WriteComponent(form);
    // One search string over six lines checks their order and that nothing stands between them.
    // ParentColor and ParentFont are not in Good and are written nevertheless.
    EXPECT_NE(written.find("  ParentColor = False\n"
                           "  Font.Name = 'MS Sans Serif'\n"
                           "  Font.Height = -11\n"
                           "  Font.Color = clWindowText\n"
                           "  Font.Charset = 7\n"
                           "  ParentFont = False\n"),
              std::string::npos)
        << written;
}

// A damaged description and the error expected of it. Line counts from 1 in the damaged text, not
// in Good; Fragment is searched for inside the message.
struct BadCase {
    const char* Name;
    std::string Text;
    int Line;
    const char* Fragment;
};

// GoogleTest finds this overload through the namespace of BadCase and prints the case name on a
// failure; without it the parameter would appear as a dump of bytes.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.Name; }

class ReaderErrors : public testing::TestWithParam<BadCase> {};

TEST_P(ReaderErrors, NameTheLineAndTheItemAndLeaveNothingBehind)
{
    const BadCase& c = GetParam();
    const size_t formsBefore = Application().Forms().size();
    // Twice: the second read is of the text parsed already.
    for (int read = 0; read < 2; ++read) {
        try {
            TFieldForm form(c.Text);
            FAIL() << "read without an error";
        } catch (const EDescriptionError& e) {
            EXPECT_EQ(e.Line(), c.Line) << e.Message();
            EXPECT_NE(e.Message().find(c.Fragment), std::string::npos) << e.Message();
            EXPECT_EQ(e.Message().rfind("Line " + std::to_string(c.Line) + ": ", 0), 0u)
                << e.Message();
        }
        // The constructor threw, so the form must be off the application's list again.
        EXPECT_EQ(Application().Forms().size(), formsBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reader, ReaderErrors,
    testing::Values(
        BadCase{"UnknownClass", Replace(Good, "edtName: TEdit", "edtName: TMemo"), 31,
                "unknown class 'TMemo'"},
        BadCase{"UnknownProperty", Replace(Good, "Default = True", "Defualt = True"), 26,
                "no property 'Defualt'"},
        BadCase{"WrongValue", Replace(Good, "Width = 60", "Width = 'wide'"), 23,
                "'wide' is not a valid value"},
        BadCase{"EnumValue", Replace(Good, "bsSingle", "bsDouble"), 15,
                "bsDouble is not a valid value"},
        BadCase{"OutOfRange", Replace(Good, "Left = 4", "Left = 99999999999"), 11,
                "is not a valid value"},
        BadCase{"FontHeightOutOfRange", Replace(Good, "Height = -11", "Height = 10001"), 7,
                "property 'Font.Height' of 'frmMain': 10001 is not a valid value"},
        BadCase{"FontCharsetByNumber",
                Replace(Good, "Font.Color = clWindowText", "Font.Charset = 2"), 8,
                "property 'Font.Charset' of 'frmMain': 2 is not a valid value"},
        BadCase{"UnknownHandler", Replace(Good, "= btnOkClick", "= btnOkClicked"), 29,
                "'btnOkClicked' is not a handler"},
        BadCase{"HandlerOfAnotherSignature",
                Replace(Good, "OnClick = btnOkClick", "OnClick = edtKeyPress"), 29,
                "'edtKeyPress' does not fit the event"},
        BadCase{"HandlerOfAnotherKind",
                Replace(Good, "OnClick = btnOkClick", "OnKeyPress = btnOkClick"), 29,
                "no property 'OnKeyPress'"},
        BadCase{"FieldOfAnotherClass", Replace(Good, "btnOk: TButton", "btnOk: TPanel"), 20,
                "does not fit its field"},
        BadCase{"FieldNeverBound",
                Replace(Good, "object pnlMain: TPanel", "object pnlOther: TPanel"), 1,
                "field 'pnlMain' is not in the description"},
        BadCase{"DuplicateName", Replace(Good, "edtName: TEdit", "btnOk: TEdit"), 31,
                "already exists"},
        BadCase{"WrongRootClass", Replace(Good, "frmMain: TFieldForm", "frmMain: TForm"), 1,
                "of class TForm"},
        BadCase{"ControlInsideAButton",
                Replace(Good, "      OnClick = btnOkClick\n",
                        "      OnClick = btnOkClick\n      object pnlIn: TPanel\n      end\n"),
                30, "'btnOk' cannot hold the control 'pnlIn'"},
        BadCase{"Truncated", std::string(Good).substr(0, 300), 15, "missing 'end'"},
        BadCase{"Malformed", Replace(Good, "Hint = 'It''s blue'", "Hint = 'It''s blue"), 19,
                "unterminated"}),
    [](const testing::TestParamInfo<BadCase>& param) { return param.param.Name; });

TEST(Reader, AReferenceToAComponentIsResolvedOnceEverythingIsRead)
{
    // udnA names edtA before that is read, and pgcA names a page of its own that follows, so
    // neither reference can be resolved at the line where it stands.
    constexpr const char* text = R"(object frmMain: TTestForm
  object udnA: TUpDown
    Associate = edtA
    Max = 9
    Position = 4
  end
  object edtA: TEdit
    Text = '0'
  end
  object pgcA: TPageControl
    ActivePage = tshB
    object tshA: TTabSheet
    end
    object tshB: TTabSheet
    end
  end
end
)";
    PlatformTest::TTestForm form(text);
    auto& upDown = dynamic_cast<TUpDown&>(*form.FindComponent("udnA"));
    EXPECT_EQ(upDown.Associate(), form.FindComponent("edtA"));
    // The edit's own Text was '0'. It shows 4 because the up-down's Position goes into the
    // associated edit, and that must happen after the edit's properties are read.
    EXPECT_EQ(upDown.Associate()->Text(), "4");
    EXPECT_EQ(dynamic_cast<TPageControl&>(*form.FindComponent("pgcA")).ActivePage(),
              form.FindComponent("tshB"));

    // Two ways for a reference to fail: a name that no component has, and below a component that
    // exists but is a page control, which does not fit Associate.
    const std::string missing = Replace(text, "Associate = edtA", "Associate = edtB");
    EXPECT_THROW(PlatformTest::TTestForm{missing}, EDescriptionError);
    const std::string wrongClass = Replace(text, "Associate = edtA", "Associate = pgcA");
    EXPECT_THROW(PlatformTest::TTestForm{wrongClass}, EDescriptionError);
}

TEST(Reader, EventsStaySilentWhileReading)
{
    // OnChange is bound before Position is set, so a notification during the read would reach the
    // handler. Position also precedes Max, and the 300 must survive although the limit of 500 has
    // not been read at that line.
    constexpr const char* text = R"(object frmMain: TTestForm
  object trbA: TTrackBar
    OnChange = Changed
    Position = 300
    Max = 500
  end
end
)";
    PlatformTest::TTestForm form(text);
    EXPECT_TRUE(form.Log.empty());
    EXPECT_EQ(dynamic_cast<TTrackBar&>(*form.FindComponent("trbA")).Position(), 300);
}

// The font is applied once the whole control is read; what the widgets
// show is the same as with each attribute applied on its own.
TEST(Reader, AControlShowsTheFontItsDescriptionSetsAndItsChildrenFollowIt)
{
    // btnInside sets no font and should take the panel's; btnOutside is there for comparison and
    // must not end up with the panel's size.
    constexpr const char* text = R"(object frmMain: TTestForm
  object pnlFont: TPanel
    Font.Height = -37
    Font.Color = clRed
    object btnInside: TButton
    end
  end
  object btnOutside: TButton
  end
end
)";
    PlatformTest::TTestForm form(text);
    const auto& panel = dynamic_cast<TPanel&>(*form.FindComponent("pnlFont"));
    const QWidget* widget = PlatformTest::WidgetOf(panel);
    EXPECT_FALSE(panel.ParentFont());
    // A negative Height is the character height in pixels, so -37 gives a pixel size of 37.
    EXPECT_EQ(widget->font().pixelSize(), 37);
    EXPECT_EQ(widget->palette().color(QPalette::WindowText), QColor(Qt::red));
    const QWidget* inside =
        PlatformTest::WidgetOf(dynamic_cast<TControl&>(*form.FindComponent("btnInside")));
    EXPECT_EQ(inside->font().pixelSize(), 37);
    const QWidget* outside =
        PlatformTest::WidgetOf(dynamic_cast<TControl&>(*form.FindComponent("btnOutside")));
    EXPECT_NE(outside->font().pixelSize(), 37);
}

// Controls read into a form not yet shown are shown with it, but for those
// the description hides; a control added to a shown form shows at once.
TEST(Reader, ControlsShowWithTheirFormButForTheHiddenOnes)
{
    constexpr const char* text = R"(object frmMain: TTestForm
  object pnlShown: TPanel
    object btnShown: TButton
    end
  end
  object pnlHidden: TPanel
    Visible = False
    object btnInHidden: TButton
    end
  end
end
)";
    PlatformTest::TTestForm form(text);
    auto widget = [&](const char* name) {
        return PlatformTest::WidgetOf(dynamic_cast<TControl&>(*form.FindComponent(name)));
    };
    form.Show();
    EXPECT_TRUE(widget("pnlShown")->isVisible());
    EXPECT_TRUE(widget("btnShown")->isVisible());
    EXPECT_FALSE(widget("pnlHidden")->isVisible());
    // The button is not hidden itself; Qt reports a widget as not visible while a parent of it is
    // hidden. Showing the panel below is therefore enough to show the button.
    EXPECT_FALSE(widget("btnInHidden")->isVisible());
    dynamic_cast<TControl&>(*form.FindComponent("pnlHidden")).SetVisible(true);
    EXPECT_TRUE(widget("btnInHidden")->isVisible());
    auto* added = new TPanel(&form);
    added->SetParent(&form);
    EXPECT_TRUE(added->Showing());
    // So does a widget made for it later.
    added->HandleNeeded();
    EXPECT_TRUE(PlatformTest::WidgetOf(*added)->isVisible());
    form.Hide();
}

TEST(Reader, KnowsTheStandardClassesOnceADescriptionIsRead)
{
    PlatformTest::TTestForm form("object frmMain: TTestForm\nend\n");
    for (const char* name : {"TButton", "TCheckBox", "TEdit", "TGroupBox", "TLabel", "TListBox",
                             "TPageControl", "TPaintBox", "TPanel", "TRadioGroup", "TSpeedButton",
                             "TTabSheet", "TTrackBar", "TUpDown"}) {
        const TClassInfo* info = FindClass(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(info->Create) << name;
    }
}

// Tells the two TPanel registrations apart by BevelOuter, which the standard panel publishes and
// the replacement in the next test does not.
bool StandardPanel()
{
    const TClassInfo* info = FindClass("TPanel");
    return info && info->FindProperty("BevelOuter");
}

// A class registered under a standard name, before the standard classes or
// after them, replaces the standard one.
TEST(Reader, AClassRegisteredUnderAStandardNameReplacesIt)
{
    // Still creates a TPanel, but names TWinControl as its base and lists no properties of its
    // own, so what differs is the lookup and not the object made.
    const TClassInfo own{"TPanel", &TWinControl::StaticClass(), Create<TPanel>, {}};
    RegisterStandardClasses();
    RegisterClass(own);
    EXPECT_FALSE(StandardPanel());
    RegisterStandardClasses();  // as before the first description
    EXPECT_FALSE(StandardPanel());
    // The class registry outlives this test. Without the real panel put back, later tests in the
    // same process that set BevelOuter, those reading Good among them, would fail.
    RegisterClass(TPanel::StaticClass());
    EXPECT_TRUE(StandardPanel());
}

// A text read twice is kept parsed, as a copy unless it is a resource's:
// freeing the caller's text leaves the kept one whole.
TEST(Reader, AKeptTextOutlivesTheCallersCopyOfIt)
{
    auto text = std::make_unique<std::string>(
        "object frmMain: TTestForm\n  object pnlKept: TPanel\n    Caption = 'Kept'\n  end\nend\n");
    for (int reading = 0; reading < 2; ++reading)
        PlatformTest::TTestForm form(*text);
    const std::string equal = *text;
    // Overwritten before it is freed, because freed memory may still hold the old characters and a
    // reference kept to them might seem to work.
    std::fill(text->begin(), text->end(), 'x');
    text.reset();
    // The same content at another address, so the text has to be recognised by what it says.
    const PlatformTest::TTestForm form(equal);
    EXPECT_EQ(dynamic_cast<TPanel&>(*form.FindComponent("pnlKept")).Caption(), "Kept");
}

// A text read again after its class name went to another class is looked
// up in the new class's table, also once its tree is kept.
TEST(Reader, ReadingATextAgainAfterItsClassChangedUsesTheNewTable)
{
    constexpr const char* text = R"(object frmMain: TTestForm
  object ctlSwapped: TSwapped
    BevelOuter = bvNone
  end
end
)";
    TClassInfo panel = TPanel::StaticClass();
    panel.Name = "TSwapped";
    RegisterClass(panel);
    // Goes past the two readings after which a text is kept, so the swap below meets a tree that
    // is in use already.
    for (int reading = 0; reading < 3; ++reading) {
        PlatformTest::TTestForm form(text);
        EXPECT_EQ(dynamic_cast<TPanel&>(*form.FindComponent("ctlSwapped")).BevelOuter(),
                  TBevelCut::bvNone);
    }
    // Registering under a name that is taken replaces the entry. TButton has no BevelOuter, so a
    // property remembered from the panel's table would be applied to an object of the wrong class.
    TClassInfo button = TButton::StaticClass();
    button.Name = "TSwapped";
    RegisterClass(button);
    try {
        PlatformTest::TTestForm form(text);
        ADD_FAILURE() << "read a property the class does not have";
    } catch (const EDescriptionError& e) {
        EXPECT_EQ(e.Line(), 3);
        // The message gives the class of the object that was made, TButton, not the name TSwapped
        // it is registered under.
        EXPECT_EQ(e.Message(), "Line 3: TButton has no property 'BevelOuter'");
    }
}

// A text read while its class name was unknown is read again once the
// class is registered.
TEST(Reader, ReadingATextAgainAfterItsClassWasRegisteredFindsTheClass)
{
    constexpr const char* text = R"(object frmMain: TTestForm
  object ctlLater: TRegisteredLater
  end
end
)";
    // Repeated so that a failed read has the chance to be kept; the message must stay the same,
    // and the failure must not stand in the way once the class is registered.
    for (int reading = 0; reading < 3; ++reading) {
        try {
            PlatformTest::TTestForm form(text);
            ADD_FAILURE() << "read an unknown class";
        } catch (const EDescriptionError& e) {
            EXPECT_EQ(e.Message(), "Line 2: unknown class 'TRegisteredLater'");
        }
    }
    TClassInfo panel = TPanel::StaticClass();
    panel.Name = "TRegisteredLater";
    RegisterClass(panel);
    const PlatformTest::TTestForm form(text);
    EXPECT_NE(dynamic_cast<TPanel*>(form.FindComponent("ctlLater")), nullptr);
}

// A component that checks itself once it is read, as a form checks its
// controls in Loaded.
class TCheckedComponent : public TComponent {
public:
    explicit TCheckedComponent(TComponent* AOwner) : TComponent(AOwner) {}
    VANTIX_CLASS_INFO
    void Loaded() override
    {
        if (Tag() < 0)
            throw Rtl::Exception("a negative tag");
    }
};

// The property list is empty because Tag comes from TComponent, the base named here.
const TClassInfo& TCheckedComponent::StaticClass()
{
    static const TClassInfo info{
        "TCheckedComponent", &TComponent::StaticClass(), Create<TCheckedComponent>, {}};
    return info;
}

// One text that fails part of the way through. Message is a part of the expected message, given
// without its line prefix.
struct TFailedReadCase {
    const char* Name;
    const char* Text;  // read into an existing form
    int Line;
    const char* Message;
};

class ReaderFailedReadTest : public testing::TestWithParam<TFailedReadCase> {};

// A read that fails half way leaves the component it reads into as it was:
// its name, every property the description set, and no new component.
TEST_P(ReaderFailedReadTest, LeavesTheComponentItReadsIntoAsItWas)
{
    const TFailedReadCase& c = GetParam();
    RegisterClass(TCheckedComponent::StaticClass());
    PlatformTest::TTestForm form("object Form: TTestForm\n  Caption = 'Before'\n  Tag = 7\nend\n");
    // The whole written form is the yardstick, so that properties not checked by name are covered
    // too, such as the ClientWidth that bad_value sets to 50 before it fails.
    const std::string before = TWriter::WriteComponent(form);
    try {
        TReader::ReadComponent(form, c.Text);
        ADD_FAILURE() << "the read succeeded";
    } catch (const EDescriptionError& e) {
        EXPECT_EQ(e.Line(), c.Line);
        EXPECT_NE(e.Message().find(c.Message), std::string::npos) << e.Message();
    }
    EXPECT_EQ(form.Name(), "Form");
    EXPECT_EQ(form.Caption(), "Before");
    EXPECT_EQ(form.Tag(), 7);
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(TWriter::WriteComponent(form), before);
}

// The cases fail at different depths: at a property after others were set, at a second child after
// a first was made, and in the Loaded of a child that was read without an error.
INSTANTIATE_TEST_SUITE_P(
    Errors, ReaderFailedReadTest,
    testing::Values(TFailedReadCase{"no_such_property", R"(object Renamed: TTestForm
  Caption = 'After'
  Tag = 9
  Bogus = 1
end
)",
                                    4, "has no property 'Bogus'"},
                    TFailedReadCase{"bad_value", R"(object Renamed: TTestForm
  Caption = 'After'
  ClientWidth = 50
  Tag = 'x'
end
)",
                                    4, "'x' is not a valid value"},
                    TFailedReadCase{"bad_child", R"(object Renamed: TTestForm
  Caption = 'After'
  object pnlA: TPanel
    Left = 3
  end
  object memA: TMemo
  end
end
)",
                                    6, "unknown class 'TMemo'"},
                    TFailedReadCase{"failed_check", R"(object Renamed: TTestForm
  Caption = 'After'
  Tag = 9
  object chkA: TCheckedComponent
    Tag = -1
  end
end
)",
                                    4, "a negative tag"}),
    [](const testing::TestParamInfo<TFailedReadCase>& p) { return std::string(p.param.Name); });

// The good description at the extremes of its values: positions and sizes
// at the 32-bit bounds, aligned panels that sum beyond them, one of no
// extent, and an up-down whose steps overflow.
constexpr const char* Extreme = R"(object frmMain: TFieldForm
  ClientWidth = 2147483647
  ClientHeight = -2147483648
  HelpContext = 2147483647
  object pnlMain: TPanel
    Left = 2147483647
    Top = -2147483648
    Width = 10
    Height = 2000000000
    Align = alTop
    object btnOk: TButton
      Left = -2147483648
      Width = 2147483647
      Align = alRight
      ModalResult = 1
      TabOrder = 2147483647
    end
    object pnlEmpty: TPanel
      Width = 0
      Align = alRight
    end
  end
  object pnlSecond: TPanel
    Height = 2000000000
    Align = alTop
  end
  object pnlClient: TPanel
    Align = alClient
    object edtA: TEdit
      Text = '0'
    end
    object udnA: TUpDown
      Associate = edtA
      Min = -2147483648
      Max = 2147483647
      Position = 2147483647
      Increment = 2147483647
    end
  end
end
)";

// Random damage to good descriptions: the reader either builds the form or
// raises EDescriptionError, and leaves no form behind.
TEST(ReaderFuzz, DamagedDescriptionsNeverCrash)
{
    // A fixed seed gives the same damage in each run, so a failure can be repeated. A token or a
    // random() call added below changes the damage that follows.
    std::mt19937 random(20261222);
    // Good and Extreme as the writer puts them, and Extreme as typed. The forms made here are
    // temporaries, gone before formsBefore is counted.
    const std::string seeds[] = {TWriter::WriteComponent(TFieldForm(Good)),
                                 TWriter::WriteComponent(TFieldForm(Extreme)), Extreme};
    const std::vector<std::string> tokens{"object ",
                                          "end\n",
                                          "'",
                                          "#",
                                          "{",
                                          "}",
                                          "[",
                                          "(",
                                          "=",
                                          "$",
                                          "-",
                                          "\n",
                                          "btnOk",
                                          "pnlMain",
                                          "TPanel",
                                          "OnClick",
                                          "Font.",
                                          "99999999999",
                                          "2147483647",
                                          "-2147483648",
                                          "Align = alTop\n",
                                          "Align = alRight\n",
                                          "Width = 0\n",
                                          "Increment = "};
    const size_t formsBefore = Application().Forms().size();
    int built = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string text = seeds[static_cast<size_t>(round) % std::size(seeds)];
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the size, which insert and erase accept; the + 1 also keeps
            // the modulo valid once the text has been cut down to nothing.
            const size_t at = random() % (text.size() + 1);
            switch (random() % 4) {
            case 0: text.insert(at, tokens[random() % tokens.size()]); break;
            case 1: text.erase(at, random() % 12); break;
            case 2:
                // At the size itself there is no character to change, just the terminator, which
                // must not be overwritten.
                if (at < text.size())
                    text[at] = static_cast<char>(random() % 256);
                break;
            default: text.resize(at); break;
            }
        }
        // The handler takes EDescriptionError alone; another exception leaves the test body and
        // fails the test.
        try {
            TFieldForm form(text);
            // Good has no udnA, and damage may have removed or renamed the one in Extreme, so null
            // is ordinary here.
            if (auto* upDown = dynamic_cast<TUpDown*>(form.FindComponent("udnA"))) {
                // In the undamaged Extreme, Position and Increment are both 2147483647, so a plain
                // addition would leave the range of int.
                upDown->Step(TUDBtnType::btNext);
                upDown->Step(TUDBtnType::btPrev);
            }
            form.SetClientWidth(form.ClientWidth() - 1);  // aligns again
            ++built;
        } catch (const EDescriptionError&) {
        }
    }
    EXPECT_EQ(Application().Forms().size(), formsBefore);
    // With no form built, the rounds would have tried the error path alone.
    EXPECT_GT(built, 0);
}

}  // namespace
