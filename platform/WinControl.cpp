#include "platform/WinControl.h"

#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/ControlImpl.h"
#include "rtl/Math.h"

namespace Platform {

TWinControl::TWinControl(TComponent* AOwner, std::unique_ptr<Detail::ControlImpl> impl)
    : TControl(AOwner, std::move(impl))
{
}

TWinControl::~TWinControl()
{
    BeginDestroy();
    // The widget is gone already when a parent being freed took the whole
    // tree with it. Otherwise the widgets go first, all at once: Qt frees a
    // tree from its root far more cheaply than leaf by leaf, and the
    // controls then have no widget left to free.
    if (Impl().Widget()) {
        Impl().Silence();
        ForgetWidgets();
        delete Impl().Widget();
    }
    // The children leave no trace in the lists of a control being freed.
    FFreeingChildren = true;
    FTabList.clear();
    const std::vector<TControl*> children = std::exchange(FControls, {});
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        delete *it;
}

void TWinControl::ForgetWidgets()
{
    Impl().Forget();
    for (TControl* child : FControls) {
        if (TWinControl* container = child->AsWinControl()) {
            container->ForgetWidgets();
        } else {
            child->Impl().Forget();
        }
    }
}

const TClassInfo& TWinControl::StaticClass()
{
    using C = TWinControl;
    static const TClassInfo info{"TWinControl",
                                 &TControl::StaticClass(),
                                 {},
                                 {
                                     IntegerProperty<C>("TabOrder", &C::TabOrder, &C::SetTabOrder),
                                     BooleanProperty<C>("TabStop", &C::TabStop, &C::SetTabStop),
                                 }};
    return info;
}

int32_t TWinControl::TabOrder() const
{
    if (Loading() && FLoadedTabOrder >= 0)
        return FLoadedTabOrder;
    if (!Parent())
        return -1;
    const auto& list = Parent()->FTabList;
    return static_cast<int32_t>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int32_t value)
{
    if (Loading()) {
        // Siblings named later do not exist yet; sorted once all are read.
        FLoadedTabOrder = value;
        return;
    }
    if (!Parent())
        return;
    auto& list = Parent()->FTabList;
    list.erase(std::find(list.begin(), list.end(), this));
    const auto index =
        static_cast<size_t>(std::clamp<int32_t>(value, 0, static_cast<int32_t>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
    UpdateTabChain();
}

void TWinControl::SetTabStop(bool value)
{
    FTabStop = value;
    if (!HandleAllocated()) {
        // Made with the tab stop in place; a control without a widget is
        // in no chain.
        if (value)
            WantWidget();
        return;
    }
    ApplyTabStop();
    if (Parent() && !Loading())
        UpdateTabChain();
}

void TWinControl::ApplyTabStop()
{
    QWidget* widget = Impl().Widget();
    const int policy = widget->focusPolicy();
    const auto applied =
        static_cast<Qt::FocusPolicy>(FTabStop ? policy | Qt::TabFocus : policy & ~Qt::TabFocus);
    // Qt hands a policy set on to the focus proxy, which may have its own.
    if (applied != policy)
        widget->setFocusPolicy(applied);
}

bool TWinControl::Focused() const
{
    const QWidget* widget = Impl().Widget();
    return widget && widget->hasFocus();
}

bool TWinControl::CanFocus() const
{
    const QWidget* widget = Impl().Widget();
    return Showing() && Enabled() && (widget ? widget->isEnabled() : Impl().Enabled());
}

void TWinControl::SetFocus()
{
    HandleNeeded();
    Impl().Widget()->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::HandleAllocated() const { return !Impl().Drawn(); }

void TWinControl::HandleNeeded()
{
    if (HandleAllocated())
        return;
    if (Parent())
        Parent()->HandleNeeded();
    FWidgetWanted = false;
    CreateWidget();
    WidgetMade();
}

void TWinControl::WantWidget()
{
    if (HandleAllocated())
        return;
    FWidgetWanted = true;
    if (!Holder())
        HandleNeeded();
}

TWinControl* TWinControl::Holder() const
{
    const TWinControl* inside = Parent() ? Parent() : Detail::CreationParent();
    for (; inside; inside = inside->Parent()) {
        if (inside->FHoldsWidgets)
            return const_cast<TWinControl*>(inside);
    }
    return nullptr;
}

void TWinControl::ReleaseWidgets()
{
    if (!std::exchange(FHoldsWidgets, false))
        return;
    // One pass over Qt's focus chain for the whole page, not one per
    // control that joins it: the chain is stale meanwhile, and applied as
    // when the window is shown.
    TWinControl& root = Root();
    const bool batching = !std::exchange(root.FHoldingTabChain, true);
    MakeWantedWidgets();
    if (batching) {
        root.FHoldingTabChain = false;
        if (root.Impl().Widget()->isVisible())
            root.Shown();
    }
}

TWinControl& TWinControl::Root()
{
    TWinControl* root = this;
    while (root->Parent())
        root = root->Parent();
    return *root;
}

void TWinControl::MakeWantedWidgets()
{
    if (FWidgetWanted)
        HandleNeeded();
    if (FHoldsWidgets)
        return;
    for (TControl* child : FControls) {
        if (TWinControl* container = child->AsWinControl())
            container->MakeWantedWidgets();
    }
}

void TWinControl::ParentChanged()
{
    TControl::ParentChanged();
    if (FWidgetWanted)
        WantWidget();
}

void TWinControl::WidgetMade()
{
    QWidget* widget = Impl().Widget();
    if (!Enabled())
        widget->setEnabled(false);
    // A parentless control's widget follows no parent's font.
    if (Parent() || !ParentFont())
        FontChanged();
    SetCursor(Cursor());
    UpdateToolTip();
    ApplyTabStop();
    // The widget now shows the cursors of the drawn children.
    for (TControl* child : FControls)
        child->Impl().TrackHover();
    if (HasOwnAccessibleName())
        Detail::AccessibleNameChanged(*this);
    if (!Parent())
        return;
    StackWidget();
    PlaceWidget();
    ApplyVisible();
    if (FTabStop && !Loading())
        UpdateTabChain();
}

namespace {

bool Overlap(const TControl& a, const TControl& b)
{
    return a.Left() < b.Left() + b.Width() && b.Left() < a.Left() + a.Width() &&
           a.Top() < b.Top() + b.Height() && b.Top() < a.Top() + a.Height();
}

}  // namespace

void TWinControl::StackWidget()
{
    QWidget* widget = Impl().Widget();
    const auto& siblings = Parent()->FControls;
    const auto self = std::find(siblings.begin(), siblings.end(), this);
    if (self == siblings.end())
        return;
    const auto index = static_cast<size_t>(self - siblings.begin());
    for (size_t i = index + 1; i < siblings.size(); ++i) {
        QWidget* above = siblings[i]->Impl().Widget();
        if (above && above->parentWidget() == widget->parentWidget()) {
            widget->stackUnder(above);
            break;
        }
    }
    // A parent paints its drawn children beneath every child widget: a later
    // panel drawn over this one takes a widget too, to stay on top.
    for (size_t i = index + 1; i < siblings.size(); ++i) {
        TWinControl* later = siblings[i]->AsWinControl();
        if (later && !later->HandleAllocated() && Overlap(*this, *later))
            later->WantWidget();
    }
}

void TWinControl::PlaceWidget()
{
    // So does a drawn panel placed over the widget of a sibling before it.
    if (!HandleAllocated() && Parent() && !Loading() && UnderEarlierWidget())
        return WantWidget();
    TControl::PlaceWidget();
}

bool TWinControl::UnderEarlierWidget() const
{
    for (const TControl* sibling : Parent()->FControls) {
        if (sibling == this)
            return false;
        if (sibling->Impl().Widget() && Overlap(*sibling, *this))
            return true;
    }
    return false;
}

void TWinControl::SetCtl3D(bool value)
{
    TControl::SetCtl3D(value);
    for (TControl* child : FControls)
        child->SetCtl3D(value);
}

namespace {

// The area left for aligned controls is kept in 64 bits, so that no number
// of children overflows it; SetBounds saturates what it is given.
int32_t Edge(int64_t value) { return Rtl::Saturated(value); }

// The order of a group from its edge inwards: by the side the group starts
// from, and at a tie by the other side, so that a control of no extent keeps
// its place when the laid-out form is read back.
bool Before(int32_t nearA, int32_t farA, int32_t nearB, int32_t farB)
{
    return nearA != nearB ? nearA < nearB : farA < farB;
}

}  // namespace

void TWinControl::AlignControls()
{
    if (Loading() || FAligning)
        return;
    FAligning = true;
    int64_t left = 0, top = 0, right = ClientWidth(), bottom = ClientHeight();
    auto place = [&](TAlign align, auto less, auto put) {
        std::vector<TControl*> group;
        for (TControl* c : FControls) {
            if (c->Align() == align && c->Visible())
                group.push_back(c);
        }
        std::stable_sort(group.begin(), group.end(), less);
        for (TControl* c : group)
            put(*c);
    };
    auto width = [&] { return Edge(std::max<int64_t>(right - left, 0)); };
    auto height = [&] { return Edge(std::max<int64_t>(bottom - top, 0)); };
    using A = TAlign;
    place(
        A::alTop,
        [](TControl* a, TControl* b) {
            return Before(a->Top(), a->Top() + a->Height(), b->Top(), b->Top() + b->Height());
        },
        [&](TControl& c) {
            c.SetBounds(Edge(left), Edge(top), width(), c.Height());
            top += c.Height();
        });
    place(
        A::alBottom,
        [](TControl* a, TControl* b) {
            return Before(-a->Top(), -(a->Top() + a->Height()), -b->Top(),
                          -(b->Top() + b->Height()));
        },
        [&](TControl& c) {
            c.SetBounds(Edge(left), Edge(bottom - c.Height()), width(), c.Height());
            bottom -= c.Height();
        });
    place(
        A::alLeft,
        [](TControl* a, TControl* b) {
            return Before(a->Left(), a->Left() + a->Width(), b->Left(), b->Left() + b->Width());
        },
        [&](TControl& c) {
            c.SetBounds(Edge(left), Edge(top), c.Width(), height());
            left += c.Width();
        });
    place(
        A::alRight,
        [](TControl* a, TControl* b) {
            return Before(-a->Left(), -(a->Left() + a->Width()), -b->Left(),
                          -(b->Left() + b->Width()));
        },
        [&](TControl& c) {
            c.SetBounds(Edge(right - c.Width()), Edge(top), c.Width(), height());
            right -= c.Width();
        });
    place(
        A::alClient, [](TControl*, TControl*) { return false; },
        [&](TControl& c) { c.SetBounds(Edge(left), Edge(top), width(), height()); });
    FAligning = false;
}

void TWinControl::ColorChanged()
{
    TControl::ColorChanged();
    for (TControl* child : FControls) {
        if (!child->FParentColor)
            continue;
        child->FFollowingParent = true;
        child->SetColor(Color());
        child->FFollowingParent = false;
    }
}

void TWinControl::FontChanged()
{
    TControl::FontChanged();
    for (TControl* child : FControls) {
        if (!child->FParentFont)
            continue;
        child->FFollowingParent = true;
        child->FFont.Assign(Font());
        child->FFollowingParent = false;
    }
}

void TWinControl::BoundsChanged()
{
    TControl::BoundsChanged();
    AlignControls();
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    std::stable_sort(FTabList.begin(), FTabList.end(), [](TWinControl* a, TWinControl* b) {
        const int32_t x = a->FLoadedTabOrder < 0 ? INT32_MAX : a->FLoadedTabOrder;
        const int32_t y = b->FLoadedTabOrder < 0 ? INT32_MAX : b->FLoadedTabOrder;
        return x < y;
    });
    for (TWinControl* c : FTabList)
        c->FLoadedTabOrder = -1;
    AlignControls();
}

void TWinControl::InsertControl(TControl* control)
{
    WantWidget();
    FControls.push_back(control);
    if (TWinControl* windowed = control->AsWinControl())
        FTabList.push_back(windowed);
    QWidget* widget = control->Impl().Widget();
    // Made inside this control's widget already (TCreationParent); a drawn
    // control has none.
    if (widget && widget->parentWidget() != Impl().Widget())
        widget->setParent(Impl().Widget());
}

void TWinControl::RemoveControl(TControl* control)
{
    FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
    FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), control), FTabList.end());
    Impl().ChildRemoved(control);
}

void TWinControl::PlaceChildren()
{
    for (TControl* child : FControls)
        child->PlaceWidget();
}

void TWinControl::CollectTabChain(std::vector<TWinControl*>& chain) const
{
    for (TWinControl* c : FTabList) {
        // A control waiting for its widget joins the chain with it.
        if (c->FTabStop && c->HandleAllocated())
            chain.push_back(c);
        c->CollectTabChain(chain);
    }
}

void TWinControl::UpdateTabChain()
{
    TWinControl& root = Root();
    if (root.Loading())
        return;
    // Qt walks the whole chain for each link set; a form being set up
    // changes its tab stops several times before anyone can press Tab.
    if (root.FHoldingTabChain || !root.Impl().Widget()->isVisible()) {
        root.FTabChainStale = true;
        return;
    }
    root.ApplyTabChain();
}

void TWinControl::ApplyTabChain() const
{
    std::vector<TWinControl*> chain;
    CollectTabChain(chain);
    for (size_t i = 1; i < chain.size(); ++i) {
        QWidget* first = chain[i - 1]->Impl().Widget();
        QWidget* second = chain[i]->Impl().Widget();
        // Qt puts what follows a widget whose focus proxy is inside it after
        // everything that widget holds, and breaks its chain where that is
        // the very widget that follows: a page control's tab row. The first
        // control inside follows the proxy instead.
        if (QWidget* proxy = first->focusProxy(); proxy && first->isAncestorOf(second))
            first = proxy;
        QWidget::setTabOrder(first, second);
    }
}

void TWinControl::Shown()
{
    if (std::exchange(FTabChainStale, false))
        ApplyTabChain();
}

}  // namespace Platform
