// Ownership and names of components, their free notification, following
// the parent's font and colour, and bounds and alignment at the extremes.

#include <gtest/gtest.h>

#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

#include "TestForm.h"
#include "TestSupport.h"
#include "platform/Panel.h"
#include "platform/Writer.h"

using namespace Platform;

namespace {

TEST(Component, AnOwnerFreesWhatItOwnsAndAFreedComponentLeavesItsOwner)
{
    auto owner = std::make_unique<TPanel>(nullptr);
    auto* first = new TPanel(owner.get());
    auto* second = new TPanel(owner.get());
    first->SetName("pnlFirst");
    second->SetName("pnlSecond");
    second->SetParent(first);
    EXPECT_EQ(owner->FindComponent("PNLSECOND"), second);  // names are case-insensitive
    EXPECT_THROW(second->SetName("pnlfirst"), Rtl::Exception);
    EXPECT_THROW(second->SetName("2nd"), Rtl::Exception);

    delete second;
    EXPECT_EQ(owner->ComponentCount(), 1);
    EXPECT_EQ(first->ControlCount(), 0);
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
    delete parent;
    EXPECT_EQ(owner.ComponentCount(), 0);
    (void)child;
}

TEST(Control, OwnFontAndColourAreKeptTheRestFollowsTheParent)
{
    TPanel parent(nullptr);
    auto* follower = new TPanel(&parent);
    auto* own = new TPanel(&parent);
    own->Font().SetHeight(-20);
    own->SetParentColor(true);
    follower->SetParentColor(true);
    own->SetColor(clRed);  // setting it ends following the parent
    follower->SetParent(&parent);
    own->SetParent(&parent);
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
    auto bounds = [&](const char* name) {
        auto& c = dynamic_cast<TControl&>(*form.FindComponent(name));
        return TRect{c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()};
    };
    EXPECT_EQ(bounds("pnlTop"), Rect(0, 0, 100, 10));
    // Aligned though its parent kept its size; inside the raised bevel.
    EXPECT_EQ(bounds("pnlFill"), Rect(0, 0, 98, 8));
    EXPECT_EQ(bounds("pnlRow"), Rect(0, 10, 100, 50));
    // Left-aligned children stand in the order of their Left, inside the frame.
    EXPECT_EQ(bounds("pnl1"), Rect(0, 0, 16, 36));
    EXPECT_EQ(bounds("pnl2"), Rect(16, 0, 32, 36));
    EXPECT_EQ(
        PlatformTest::WidgetOf(dynamic_cast<TControl&>(*form.FindComponent("pnl2")))->geometry(),
        QRect(18, 2, 16, 36));
}

}  // namespace

// Records the components it is told of.
class TWatcher : public TComponent {
public:
    TWatcher() : TComponent(nullptr) {}
    VANTIX_CLASS_INFO
    std::vector<TComponent*> Removed;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        if (Operation == TOperation::opRemove)
            Removed.push_back(AComponent);
    }
};

const TClassInfo& TWatcher::StaticClass()
{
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
    unlinked->RemoveFreeNotification(&watcher);
    delete unlinked;
    EXPECT_TRUE(watcher.Removed.empty());
    owner.reset();  // frees the watched panel with its owner
    EXPECT_EQ(watcher.Removed, std::vector<TComponent*>{watched});

    // The watcher goes first: the panel forgets it and tells nobody.
    auto panel = std::make_unique<TPanel>(nullptr);
    auto early = std::make_unique<TWatcher>();
    panel->FreeNotification(early.get());
    early.reset();
    panel.reset();
}

struct TGeometryCase {
    const char* Name;
    const char* Children;  // of a form of client size 100 x 100
    const char* Control;
    int32_t Left, Top, Width, Height;
};

class GeometryTest : public testing::TestWithParam<TGeometryCase> {};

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
    EXPECT_EQ(PlatformTest::WidgetOf(control)->geometry().topLeft(), QPoint(c.Left, c.Top));
}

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
    PlatformTest::TTestForm copy(TWriter::WriteComponent(form));
    for (const char* name : {"pnlA", "pnlB", "pnlC"}) {
        auto& before = dynamic_cast<TControl&>(*form.FindComponent(name));
        auto& after = dynamic_cast<TControl&>(*copy.FindComponent(name));
        EXPECT_EQ(after.Left(), before.Left()) << name;
        EXPECT_EQ(after.Top(), before.Top()) << name;
    }
}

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
