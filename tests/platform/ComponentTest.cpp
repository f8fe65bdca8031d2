// Ownership and names of components, and following the parent's font and
// colour.

#include <gtest/gtest.h>

#include <QPointer>

#include "TestForm.h"
#include "TestSupport.h"
#include "platform/Panel.h"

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
