// Ownership and names of components, their free notification, following
// the parent's font and colour, and bounds and alignment at the extremes.

#include <gtest/gtest.h>

#include <QPointer>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "TestForm.h"
#include "TestSupport.h"
#include "platform/Panel.h"
#include "platform/Writer.h"
#include "rtl/Text.h"

using namespace Platform;

namespace {

TEST(Component, AnOwnerFreesWhatItOwnsAndAFreedComponentLeavesItsOwner)
{
    // Held by pointer so that the owner can be freed in the middle of the test.
    auto owner = std::make_unique<TPanel>(nullptr);
    auto* first = new TPanel(owner.get());
    auto* second = new TPanel(owner.get());
    first->SetName("pnlFirst");
    second->SetName("pnlSecond");
    // Owner and parent are separate links: the second panel is owned by owner but shown in first,
    // and freeing it has to undo both.
    second->SetParent(first);
    EXPECT_EQ(owner->FindComponent("PNLSECOND"), second);  // names are case-insensitive
    // Clashes with pnlFirst in another case; the next name fails because it starts with a digit.
    EXPECT_THROW(second->SetName("pnlfirst"), Rtl::Exception);
    EXPECT_THROW(second->SetName("2nd"), Rtl::Exception);

    delete second;
    EXPECT_EQ(owner->ComponentCount(), 1);
    EXPECT_EQ(first->ControlCount(), 0);
    // A QPointer turns null when its widget is destroyed, so it can still be asked after the panel
    // itself is gone.
    QPointer<QWidget> widget = PlatformTest::WidgetOf(*first);
    owner.reset();
    EXPECT_TRUE(widget.isNull());
}

TEST(Component, FreeingAParentFreesItsChildControlsFirst)
{
    TPanel owner(nullptr);
    auto* parent = new TPanel(&owner);
    auto* child = new TPanel(&owner);
    child->SetParent(parent);
    // The child goes with its parent although the owner owns both, so the count falls from 2 to 0
    // and child must not be used or deleted after this.
    delete parent;
    EXPECT_EQ(owner.ComponentCount(), 0);
    (void)child;
}

TEST(Control, OwnFontAndColourAreKeptTheRestFollowsTheParent)
{
    TPanel parent(nullptr);
    auto* follower = new TPanel(&parent);
    auto* own = new TPanel(&parent);
    // Changing the height alone ends following for the whole font: the name stays "MS Sans Serif"
    // below although the parent changes to "Sans".
    own->Font().SetHeight(-20);
    own->SetParentColor(true);
    follower->SetParentColor(true);
    own->SetColor(clRed);  // setting it ends following the parent
    follower->SetParent(&parent);
    own->SetParent(&parent);
    // Changed only after both panels have their parent, so the follower must be told of later
    // changes and not just copy the values on SetParent.
    parent.Font().SetName("Sans");
    parent.Font().SetColor(clBlue);
    parent.SetColor(clLime);
    EXPECT_EQ(follower->Font().Name(), "Sans");
    EXPECT_EQ(follower->Font().Color(), clBlue);
    EXPECT_EQ(follower->Color(), clLime);
    EXPECT_TRUE(follower->ParentFont());
    EXPECT_FALSE(own->ParentFont());
    EXPECT_EQ(own->Font().Height(), -20);
    EXPECT_EQ(own->Font().Name(), "MS Sans Serif");
    EXPECT_EQ(own->Color(), clRed);
}

TEST(Control, AlignedChildrenShareTheClientArea)
{
    PlatformTest::TTestForm form(R"(object Form: TTestForm
  ClientWidth = 100
  ClientHeight = 50
  object pnlTop: TPanel
    Align = alTop
    Height = 10
    object pnlFill: TPanel
      Align = alClient
    end
  end
  object pnlRow: TPanel
    Align = alClient
    BorderStyle = bsSingle
    BevelOuter = bvNone
    object pnl2: TPanel
      Left = 16
      Width = 16
      Align = alLeft
    end
    object pnl1: TPanel
      Left = 0
      Width = 16
      Align = alLeft
    end
  end
end
)");
    // Turns position and size into edges: right and bottom are Left + Width and Top + Height, so
    // they lie just outside the control.
    auto bounds = [&](const char* name) {
        auto& c = dynamic_cast<TControl&>(*form.FindComponent(name));
        return TRect{c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()};
    };
    EXPECT_EQ(bounds("pnlTop"), Rect(0, 0, 100, 10));
    // Aligned though its parent kept its size; inside the raised bevel.
    EXPECT_EQ(bounds("pnlFill"), Rect(0, 0, 98, 8));
    // The client panel gets what pnlTop leaves: it starts at 10 and ends at 50, so it is 40 high.
    EXPECT_EQ(bounds("pnlRow"), Rect(0, 10, 100, 50));
    // Left-aligned children stand in the order of their Left, inside the frame.
    EXPECT_EQ(bounds("pnl1"), Rect(0, 0, 16, 36));
    // pnl2 comes first in the text, but its Left of 16 puts it after pnl1 with Left 0. The height
    // is 40 less a frame of 2 at top and bottom, which gives 36.
    EXPECT_EQ(bounds("pnl2"), Rect(16, 0, 32, 36));
    // Left and Top count from inside the frame, while this area counts from the outer edge of
    // pnlRow: 16 + 2 = 18 and 0 + 2 = 2. QRect takes width and height, not edges.
    EXPECT_EQ(PlatformTest::AreaIn(dynamic_cast<TControl&>(*form.FindComponent("pnl2"))),
              QRect(18, 2, 16, 36));
}

}  // namespace

// Records the components it is told of.
class TWatcher : public TComponent {
public:
    TWatcher() : TComponent(nullptr) {}
    // Declares the StaticClass that is defined below the class.
    VANTIX_CLASS_INFO
    std::vector<TComponent*> Removed;

protected:
    // Keeps only the address. The component is on its way out, so the tests compare these pointers
    // and never follow them.
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        if (Operation == TOperation::opRemove)
            Removed.push_back(AComponent);
    }
};

const TClassInfo& TWatcher::StaticClass()
{
    // Built once, on the first call, and linked to the info of the base class; later calls return
    // the same object.
    static const TClassInfo info{"TWatcher", &TComponent::StaticClass(), {}, {}};
    return info;
}

TEST(Component, FreeNotificationTellsTheOtherOnceWhicheverIsFreedFirst)
{
    auto owner = std::make_unique<TPanel>(nullptr);
    auto* watched = new TPanel(owner.get());
    auto* unlinked = new TPanel(owner.get());
    TWatcher watcher;
    watched->FreeNotification(&watcher);
    watched->FreeNotification(&watcher);  // once only
    unlinked->FreeNotification(&watcher);
    // Cancels the link, so the delete that follows must leave Removed empty.
    unlinked->RemoveFreeNotification(&watcher);
    delete unlinked;
    EXPECT_TRUE(watcher.Removed.empty());
    owner.reset();  // frees the watched panel with its owner
    // One entry although the link was asked for twice. The panel is already freed here, so watched
    // serves as an address only.
    EXPECT_EQ(watcher.Removed, std::vector<TComponent*>{watched});

    // The watcher goes first: the panel forgets it and tells nobody.
    auto panel = std::make_unique<TPanel>(nullptr);
    auto early = std::make_unique<TWatcher>();
    panel->FreeNotification(early.get());
    // The reverse order. Freeing the watcher has to remove it from the panel's list, or freeing
    // the panel next would call a dead object. Nothing is left to compare, so getting through is
    // the test.
    early.reset();
    panel.reset();
}

// A component without a widget, for the name tests.
class TPlain : public TComponent {
public:
    using TComponent::TComponent;
    const TClassInfo& ClassType() const override
    {
        static const TClassInfo info{"TPlain", &TComponent::StaticClass(), {}, {}};
        return info;
    }
};

TEST(ComponentNames, ARenameMovesTheNameAndAClashChangesNothing)
{
    TPlain owner(nullptr);
    auto* a = new TPlain(&owner);
    auto* b = new TPlain(&owner);
    a->SetName("pnlA");
    b->SetName("pnlB");
    // The old name has to leave the owner's lookup as the new one enters it, or pnlA would still
    // be found and could not be given to b further down.
    a->SetName("pnlRenamed");
    EXPECT_EQ(owner.FindComponent("pnlA"), nullptr);
    EXPECT_EQ(owner.FindComponent("PNLrenamed"), a);
    b->SetName("PNLA");  // the old name is free again
    EXPECT_EQ(owner.FindComponent("pnla"), b);
    EXPECT_EQ(owner.FindComponent("pnlB"), nullptr);

    // Differs from a's name only in case, so it clashes. The checks after it show that a refused
    // rename leaves both the names and the lookup as they were.
    EXPECT_THROW(b->SetName("pnlRENAMED"), Rtl::Exception);
    EXPECT_EQ(b->Name(), "PNLA");
    EXPECT_EQ(owner.FindComponent("pnlA"), b);
    EXPECT_EQ(owner.FindComponent("pnlRenamed"), a);

    // A component must not clash with itself, and the new spelling must replace the stored one
    // even though both count as the same name.
    a->SetName("PnlRenamed");  // its own name in another case
    EXPECT_EQ(a->Name(), "PnlRenamed");
    EXPECT_EQ(owner.FindComponent("pnlrenamed"), a);
    // An empty name is allowed and takes the component out of the lookup. Searching for "" finds
    // nothing, even though a is now a component without a name.
    a->SetName("");
    EXPECT_EQ(owner.FindComponent("pnlRenamed"), nullptr);
    EXPECT_EQ(owner.FindComponent(""), nullptr);
    // Without an owner nothing clashes.
    TPlain alone(nullptr);
    alone.SetName("pnlA");
    EXPECT_EQ(alone.Name(), "pnlA");
}

// Names of every length, across the words the hash reads, hash and compare
// alike whatever the case of their letters, and apart from a name one
// letter off.
TEST(ComponentNames, HashAndCompareAlikeInAnyCaseAtEveryLength)
{
    // 23 characters, so the loop tries lengths 0 to 23. The underscore and the digit have no case
    // and must come through unchanged.
    const std::string letters = "pnlColourSwatch_2Bright";
    for (size_t size = 0; size <= letters.size(); ++size) {
        const std::string name = letters.substr(0, size);
        std::string upper = name;
        // toupper is defined only for unsigned char values and EOF, hence the inner cast.
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        SCOPED_TRACE(name);
        EXPECT_EQ(TNameHash()(name), TNameHash()(upper));
        EXPECT_TRUE(TNameEqual()(name, upper));
        // The empty name has no last letter to change, and back() on an empty string is undefined.
        if (size > 0) {
            std::string other = name;
            // Puts x in the last place, or y if x is there already, so the two names always
            // differ: "pnl" becomes "pnx".
            other.back() = other.back() == 'x' ? 'y' : 'x';
            EXPECT_NE(TNameHash()(name), TNameHash()(other));
            EXPECT_FALSE(TNameEqual()(name, other));
        }
    }
}

// Works on its own copy of the prefix: Numbered("c", 3) gives "c3".
std::string Numbered(std::string prefix, int n) { return prefix.append(std::to_string(n)); }

// Freeing in any order leaves the others in their order and findable.
TEST(ComponentNames, FreeingInAnyOrderKeepsTheOthersInOrder)
{
    // Front to back, back to front, and two mixed orders. Each row names the five components once.
    const std::vector<std::vector<int>> orders = {
        {0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {2, 0, 4, 1, 3}, {3, 4, 0, 2, 1}};
    for (const std::vector<int>& order : orders) {
        TPlain owner(nullptr);
        std::vector<TComponent*> left;
        for (int n = 0; n < 5; ++n) {
            left.push_back(new TPlain(&owner));
            left.back()->SetName(Numbered("c", n));
        }
        for (int n : order) {
            // The components are named with a small c, so this also looks them up in the other
            // case.
            const std::string name = Numbered("C", n);
            TComponent* freed = owner.FindComponent(name);
            ASSERT_NE(freed, nullptr) << name;
            // The model drops the pointer before the delete. For the order 2, 0, 4, 1, 3 it holds
            // c0, c1, c3, c4 after the first round and c1, c3, c4 after the second.
            std::erase(left, freed);
            delete freed;
            EXPECT_EQ(owner.FindComponent(name), nullptr);
            // Stops here on a wrong count, as the loop below uses the model's size to index the
            // owner's list.
            ASSERT_EQ(owner.ComponentCount(), static_cast<int>(left.size()));
            for (size_t i = 0; i < left.size(); ++i) {
                EXPECT_EQ(owner.Components(static_cast<int>(i)), left[i]);
                EXPECT_EQ(owner.FindComponent(left[i]->Name()), left[i]);
            }
        }
    }
}

// SetUniqueName against the plain probing over a model of the owner's
// names: the first of base, base_1, base_2, ... that no other component
// has, through random opening, freeing and renaming.
TEST(ComponentNames, UniqueNamesAreTheFirstFreeOnesWhateverWasFreedOrRenamed)
{
    // Searches the model one by one and ignores case. The component being named is left out, so it
    // may keep the name it has.
    auto taken = [](const std::vector<TComponent*>& all, const std::string& name,
                    const TComponent* self) {
        return std::any_of(all.begin(), all.end(), [&](const TComponent* c) {
            return c != self && Rtl::SameText(c->Name(), name);
        });
    };
    auto expected = [&](const std::vector<TComponent*>& all, const std::string& base,
                        const TComponent* self) {
        // With frmMain and frmMain_1 taken by others this tries both and returns frmMain_2. It
        // ends because the list of components is finite.
        std::string name = base;
        for (int n = 1; taken(all, name, self); ++n)
            name = Numbered(base + "_", n);
        return name;
    };
    // Chosen to get in each other's way: two bases differ only in case, and frmMain_2 is both a
    // base and a name that frmMain can lead to.
    const std::vector<std::string> bases = {"frmMain", "FRMMAIN", "frmMain_2", "frmOther"};
    // These take numbered names out of turn. frmMain_02 looks like a numbered name but is not the
    // same text as frmMain_2, so it must not block it; the empty string takes a name away.
    const std::vector<std::string> renames = {"frmMain_1", "FRMMAIN_3",  "frmmain_2_1",
                                              "x",         "frmMain_02", ""};
    TPlain owner(nullptr);
    std::vector<TComponent*> all;
    // A fixed seed gives the same sequence on each run, so a failure comes back at the step it
    // reports.
    std::mt19937 random(15);
    for (int step = 0; step < 3000; ++step) {
        const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
        // Of ten values, 0 to 3 open a component, 4 names an open one again, 5 to 7 free one and 8
        // and 9 rename one. An empty list forces 0, so pick is never called with a size of 0.
        const size_t what = all.empty() ? 0 : pick(10);
        // With fewer than three components nothing is freed, so the list never falls below two by
        // freeing and front() after the loop is valid.
        if (what < 5 || all.size() < 3) {
            // Open another, or name an open one again.
            TComponent* c = what == 4 ? all[pick(all.size())] : new TPlain(&owner);
            // Only a newly made component is added; one that is named again is already in the
            // model.
            if (std::find(all.begin(), all.end(), c) == all.end())
                all.push_back(c);
            const std::string& base = bases[pick(bases.size())];
            // Worked out before the call, because SetUniqueName changes the names that the model
            // reads.
            const std::string name = expected(all, base, c);
            c->SetUniqueName(base);
            ASSERT_EQ(c->Name(), name) << "step " << step;
        } else if (what < 8) {
            const size_t i = pick(all.size());
            delete all[i];
            all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            TComponent* c = all[pick(all.size())];
            const std::string& name = renames[pick(renames.size())];
            // Nameless components do not clash with one another, so an empty name is set without
            // asking the model.
            if (!name.empty() && taken(all, name, c)) {
                EXPECT_THROW(c->SetName(name), Rtl::Exception);
            } else {
                c->SetName(name);
            }
        }
        // Checks the whole lookup after each step, so an entry left behind or lost shows at once.
        // Nameless components cannot be found and are skipped.
        for (TComponent* c : all) {
            if (!c->Name().empty()) {
                ASSERT_EQ(owner.FindComponent(c->Name()), c) << "step " << step;
            }
        }
    }
    EXPECT_THROW(all.front()->SetUniqueName("2nd"), Rtl::Exception);
}

// One layout and the bounds expected of one control in it. Name becomes part of the test's name,
// so it must be unique in the suite and hold only letters, digits and underscores.
struct TGeometryCase {
    const char* Name;
    const char* Children;  // of a form of client size 100 x 100
    const char* Control;
    int32_t Left, Top, Width, Height;
};

class GeometryTest : public testing::TestWithParam<TGeometryCase> {};

// The children are pasted in as they are, so the text has to end with a newline or the closing
// "end" would join its last line.
std::string GeometryForm(const char* children)
{
    return std::string("object Form: TTestForm\n  ClientWidth = 100\n  ClientHeight = 100\n") +
           children + "end\n";
}

// Extreme positions and sizes saturate at MaxExtent, in the control and in
// its widget, and the alignment adds them up without overflow.
TEST_P(GeometryTest, ExtremeBoundsSaturateAtTheLargestExtent)
{
    const TGeometryCase& c = GetParam();
    PlatformTest::TTestForm form(GeometryForm(c.Children));
    auto& control = dynamic_cast<TControl&>(*form.FindComponent(c.Control));
    EXPECT_EQ(control.Left(), c.Left);
    EXPECT_EQ(control.Top(), c.Top);
    EXPECT_EQ(control.Width(), c.Width);
    EXPECT_EQ(control.Height(), c.Height);
    // Read before the widget is asked for below, so the position is checked on both ways of
    // placing the control.
    EXPECT_EQ(PlatformTest::AreaIn(control).topLeft(), QPoint(c.Left, c.Top));
    // A widget made now stands where the control was drawn.
    control.AsWinControl()->HandleNeeded();
    EXPECT_EQ(PlatformTest::WidgetOf(control)->geometry().topLeft(), QPoint(c.Left, c.Top));
}

// The numbers sit at or near the limits of int32_t: two heights of 2000000000 add up to
// 4000000000, above the largest value 2147483647. Each height is cut to MaxExtent first, so the
// second top panel starts at MaxExtent, and a client panel after both also starts there with
// height 0. From the right, pnlA with the larger Left is placed first; pnlB would start at 100 - 2
// * MaxExtent and is held at -MaxExtent. Negative sizes become 0.
INSTANTIATE_TEST_SUITE_P(
    Bounds, GeometryTest,
    testing::Values(TGeometryCase{"far_right", R"(  object pnlA: TPanel
    Left = 2147483647
    Width = 10
  end
)",
                                  "pnlA", MaxExtent, 0, 10, 0},
                    TGeometryCase{"far_left_and_negative_size", R"(  object pnlA: TPanel
    Left = -2147483648
    Top = -2147483648
    Width = -5
    Height = -2147483648
  end
)",
                                  "pnlA", -MaxExtent, -MaxExtent, 0, 0},
                    TGeometryCase{"huge_size", R"(  object pnlA: TPanel
    Width = 2147483647
    Height = 2147483647
  end
)",
                                  "pnlA", 0, 0, MaxExtent, MaxExtent},
                    TGeometryCase{"second_of_two_tall_top_panels", R"(  object pnlA: TPanel
    Align = alTop
    Height = 2000000000
  end
  object pnlB: TPanel
    Top = 1
    Align = alTop
    Height = 2000000000
  end
)",
                                  "pnlB", 0, MaxExtent, 100, MaxExtent},
                    TGeometryCase{"client_after_two_tall_top_panels", R"(  object pnlA: TPanel
    Align = alTop
    Height = 2000000000
  end
  object pnlB: TPanel
    Top = 1
    Align = alTop
    Height = 2000000000
  end
  object pnlC: TPanel
    Align = alClient
  end
)",
                                  "pnlC", 0, MaxExtent, 100, 0},
                    TGeometryCase{"left_of_two_wide_right_panels", R"(  object pnlA: TPanel
    Left = 50
    Align = alRight
    Width = 2000000000
  end
  object pnlB: TPanel
    Align = alRight
    Width = 2000000000
  end
)",
                                  "pnlB", -MaxExtent, 0, MaxExtent, 100}),
    [](const testing::TestParamInfo<TGeometryCase>& p) { return std::string(p.param.Name); });

// Children must hold pnlA, pnlB and pnlC, as the test looks up all three.
struct TRoundTripCase {
    const char* Name;
    const char* Children;
};

class AlignRoundTripTest : public testing::TestWithParam<TRoundTripCase> {};

// A laid-out form written and read back keeps every aligned control where it
// stood, also one of no extent placed in front of another.
TEST_P(AlignRoundTripTest, AlignedControlsStayWhereTheyWereWhenTheFormIsReadBack)
{
    PlatformTest::TTestForm form(GeometryForm(GetParam().Children));
    // The text holds the positions after layout, not those first given, so the copy is aligned
    // again from numbers that can be equal for two panels.
    PlatformTest::TTestForm copy(TWriter::WriteComponent(form));
    for (const char* name : {"pnlA", "pnlB", "pnlC"}) {
        auto& before = dynamic_cast<TControl&>(*form.FindComponent(name));
        auto& after = dynamic_cast<TControl&>(*copy.FindComponent(name));
        EXPECT_EQ(after.Left(), before.Left()) << name;
        EXPECT_EQ(after.Top(), before.Top()) << name;
    }
}

// In "left" the order by Left is pnlB, pnlA, pnlC. pnlB has no width, so pnlB and pnlA both end up
// at 0 and pnlC at 16. If the copy then put pnlA in front, pnlB would move to 16. In "right" the
// tie is at the other end: pnlB stands at 100, and pnlA and pnlC both at 84; with pnlC placed
// before pnlA it would move to 100. "top" and "bottom" do the same with Top and Height.
INSTANTIATE_TEST_SUITE_P(Edges, AlignRoundTripTest,
                         testing::Values(TRoundTripCase{"left", R"(  object pnlA: TPanel
    Left = 5
    Width = 16
    Align = alLeft
  end
  object pnlB: TPanel
    Left = 0
    Width = 0
    Align = alLeft
  end
  object pnlC: TPanel
    Left = 9
    Width = 0
    Align = alLeft
  end
)"},
                                         TRoundTripCase{"top", R"(  object pnlA: TPanel
    Top = 5
    Height = 16
    Align = alTop
  end
  object pnlB: TPanel
    Top = 0
    Height = 0
    Align = alTop
  end
  object pnlC: TPanel
    Top = 9
    Height = 0
    Align = alTop
  end
)"},
                                         TRoundTripCase{"right", R"(  object pnlA: TPanel
    Left = 50
    Width = 16
    Align = alRight
  end
  object pnlB: TPanel
    Left = 90
    Width = 0
    Align = alRight
  end
  object pnlC: TPanel
    Left = 20
    Width = 0
    Align = alRight
  end
)"},
                                         TRoundTripCase{"bottom", R"(  object pnlA: TPanel
    Top = 50
    Height = 16
    Align = alBottom
  end
  object pnlB: TPanel
    Top = 90
    Height = 0
    Align = alBottom
  end
  object pnlC: TPanel
    Top = 20
    Height = 0
    Align = alBottom
  end
)"}),
                         [](const testing::TestParamInfo<TRoundTripCase>& p) {
                             return std::string(p.param.Name);
                         });
