#include "platform/ListBox.h"

#include <QAbstractItemDelegate>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "platform/CanvasImpl.h"
#include "platform/ControlImpl.h"

namespace Platform {

namespace {

// The sunken frame's width on each side.
constexpr int32_t FrameWidth = 2;

const TEnumInfo& StyleInfo()
{
    static const TEnumInfo info{{"lbStandard", "lbOwnerDrawFixed"}};
    return info;
}

class ListWidget : public QListWidget {
public:
    using QListWidget::QListWidget;
    // Cleared when the list box is freed: the widget outlives it a moment.
    TListBox* Box = nullptr;
    // Lays the rows out now, so that the scroll position is up to date.
    void Layout() { executeDelayedItemsLayout(); }
};

TOwnerDrawState StateOf(const QStyleOptionViewItem& option, const TListBox& box)
{
    unsigned state = 0;
    if (option.state & QStyle::State_Selected)
        state |= odSelected;
    if (option.state & QStyle::State_HasFocus)
        state |= odFocused;
    if (!box.Enabled())
        state |= odDisabled;
    return static_cast<TOwnerDrawState>(state);
}

void PrepareCanvas(TCanvas& canvas, const TListBox& box, TOwnerDrawState state)
{
    canvas.Font().Assign(box.Font());
    canvas.Brush().SetColor(box.Color());
    if (state & odSelected) {
        canvas.Brush().SetColor(clHighlight);
        canvas.Font().SetColor(clHighlightText);
    }
}

// The dotted focus rectangle: every other pixel of the row's border
// inverted, so that it shows on any colour.
void DrawFocusRect(QPainter& painter, const QRect& r)
{
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setBrushOrigin(0, 0);
    const QBrush dots(Qt::white, Qt::Dense4Pattern);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), dots);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), dots);
    painter.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), dots);
    painter.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), dots);
    painter.restore();
}

void PaintItem(TListBox& box, QPainter& painter, const QStyleOptionViewItem& option, int index)
{
    if (index < 0 || index >= box.Items().Count())
        return;
    const QRect r = option.rect;
    const TRect rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    const TOwnerDrawState state = StateOf(option, box);
    TCanvas& canvas = box.Canvas();
    painter.save();
    // Each item draws on its own row only.
    painter.setClipRect(r, Qt::IntersectClip);
    canvas.Impl().BeginPaint(&painter);
    PrepareCanvas(canvas, box, state);
    if (box.Style() == TListBoxStyle::lbOwnerDrawFixed && box.OnDrawItem && box.CanFire()) {
        box.OnDrawItem(&box, index, rect, state);
    } else {
        canvas.FillRect(rect);
        canvas.TextOut(rect.Left + 2, rect.Top, box.Items().Strings(index));
    }
    canvas.Impl().EndPaint();
    if (state & odFocused)
        DrawFocusRect(painter, r);
    painter.restore();
}

class ItemDelegate : public QAbstractItemDelegate {
public:
    explicit ItemDelegate(ListWidget* list) : QAbstractItemDelegate(list), FList(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        if (FList->Box)
            PaintItem(*FList->Box, *painter, option, index.row());
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {0, FList->Box ? FList->Box->ItemHeight() : 1};
    }

private:
    ListWidget* FList;
};

// Qt gives the mouse to the list's viewport, which the control's filter does
// not watch. This hands it over, placed as if it came to the list itself,
// so that OnMouseDown and dragging work on the items too.
class ViewportMouse : public QObject {
public:
    explicit ViewportMouse(ListWidget* list) : QObject(list), FList(list)
    {
        list->viewport()->installEventFilter(this);
    }

protected:
    // The type is looked at first: while the list is being destroyed, its
    // viewport still sends other events here.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
            type != QEvent::MouseButtonRelease)
            return false;
        if (!FList->Box)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        QMouseEvent moved(type, static_cast<QWidget*>(watched)->mapToParent(mouse->position()),
                          mouse->scenePosition(), mouse->globalPosition(), mouse->button(),
                          mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
        return FList->Box->Impl().Filter(&moved);
    }

private:
    ListWidget* FList;
};

bool SameText(const QListWidget& list, int row, const std::string& text)
{
    return list.item(row)->text() == Detail::ToQString(text);
}

}  // namespace

TListBox::TListBox(TComponent* AOwner) : TWinControl(AOwner, Detail::MakeWidgetLaterImpl())
{
    FItems.OnChange = [this] { ItemsChanged(); };
    SetColor(clWindow);
    SetTabStop(true);
    SetBounds(0, 0, 121, 97);
    WantWidget();
}

void TListBox::CreateWidget()
{
    Detail::MakeOwnWidget<ListWidget>(Impl());
    auto* list = Detail::WidgetOf<ListWidget>(*this);
    list->Box = this;
    list->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Scrolling by whole items keeps the top row aligned with the frame.
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(true);
    list->setItemDelegate(new ItemDelegate(list));
    new ViewportMouse(list);
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [list] {
        if (list->Box)
            list->Box->SelectionChanged();
    });
    ColorChanged();
    ItemsChanged();
}

TListBox::~TListBox()
{
    BeginDestroy();
    if (auto* list = Detail::WidgetOf<ListWidget>(*this))
        list->Box = nullptr;
}

const TClassInfo& TListBox::StaticClass()
{
    using C = TListBox;
    static const TClassInfo info{
        "TListBox",
        &TWinControl::StaticClass(),
        Create<C>,
        {
            EnumProperty<C>("Style", &C::Style, &C::SetStyle, StyleInfo()),
            IntegerProperty<C>("ItemHeight", &C::ItemHeight, &C::SetItemHeight),
            BooleanProperty<C>("IntegralHeight", &C::IntegralHeight, &C::SetIntegralHeight),
            StringsProperty<C>("Items", static_cast<TStrings& (C::*)()>(&C::Items)),
            EventProperty<C>("OnDrawItem", &C::OnDrawItem),
        }};
    return info;
}

void TListBox::SetStyle(TListBoxStyle value)
{
    FStyle = value;
    if (auto* list = Detail::WidgetOf<ListWidget>(*this))
        list->viewport()->update();
}

void TListBox::SetItemHeight(int32_t value)
{
    FItemHeight = std::clamp(value, 1, 255);
    if (auto* list = Detail::WidgetOf<ListWidget>(*this))
        list->doItemsLayout();
    ApplyIntegralHeight();
}

void TListBox::SetIntegralHeight(bool value)
{
    FIntegralHeight = value;
    ApplyIntegralHeight();
}

int TListBox::ItemIndex() const
{
    // Waiting for its widget, a list has no selection: choosing a row makes
    // the widget.
    auto* list = Detail::WidgetOf<ListWidget>(*this);
    if (!list)
        return -1;
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TListBox::SetItemIndex(int value)
{
    if (!HandleAllocated() && value < 0)
        return;
    HandleNeeded();
    auto* list = Detail::WidgetOf<ListWidget>(*this);
    const bool syncing = std::exchange(FSyncing, true);
    if (value >= 0 && value < list->count()) {
        list->setCurrentRow(value, QItemSelectionModel::ClearAndSelect);
    } else {
        list->selectionModel()->clear();
    }
    FSyncing = syncing;
}

int TListBox::TopIndex() const
{
    auto* list = Detail::WidgetOf<ListWidget>(*this);
    if (!list)
        return 0;
    list->Layout();
    return list->verticalScrollBar()->value();
}

void TListBox::SetTopIndex(int value)
{
    if (!HandleAllocated() && value <= 0)
        return;
    HandleNeeded();
    auto* list = Detail::WidgetOf<ListWidget>(*this);
    list->Layout();
    list->verticalScrollBar()->setValue(value);
}

void TListBox::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height)
{
    if (FIntegralHeight && !Loading()) {
        // Whole rows inside the frame; computed wide so no height overflows.
        const int64_t inside = std::max<int64_t>(int64_t{height} - 2 * FrameWidth, 0);
        height = static_cast<int32_t>(inside / FItemHeight * FItemHeight + 2 * FrameWidth);
    }
    TWinControl::SetBounds(left, top, width, height);
}

TRect TListBox::ClientRect() const
{
    return {FrameWidth, FrameWidth, std::max(FrameWidth, Width() - FrameWidth),
            std::max(FrameWidth, Height() - FrameWidth)};
}

void TListBox::ColorChanged()
{
    if (QWidget* list = Impl().Widget()) {
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, Detail::ToQColor(Color()));
        list->setPalette(palette);
    }
    TWinControl::ColorChanged();
}

void TListBox::Loaded()
{
    TWinControl::Loaded();
    // The height was read before the item height may have been.
    ApplyIntegralHeight();
}

void TListBox::SelectionChanged()
{
    if (!FSyncing)
        Click();
}

// Brings the rows in line with the strings: the rows before and after the
// changed run stay, those in it are renamed, removed or inserted.
void TListBox::ItemsChanged()
{
    auto* list = Detail::WidgetOf<ListWidget>(*this);
    // The rows are made with the widget.
    if (!list)
        return;
    const int rows = list->count();
    const int count = FItems.Count();
    int first = 0;
    while (first < rows && first < count && SameText(*list, first, FItems.Strings(first)))
        ++first;
    int last = 0;
    while (last < rows - first && last < count - first &&
           SameText(*list, rows - 1 - last, FItems.Strings(count - 1 - last)))
        ++last;
    const int renamed = std::min(rows, count) - first - last;
    const int removedFrom = first + renamed;
    const int removedTo = rows - last;
    const int selected = ItemIndex();
    const bool syncing = std::exchange(FSyncing, true);
    for (int i = first; i < removedFrom; ++i) {
        list->item(i)->setText(Detail::ToQString(FItems.Strings(i)));
    }
    for (int i = removedFrom; i < removedTo; ++i)
        delete list->takeItem(removedFrom);
    for (int i = removedFrom; i < count - last; ++i) {
        list->insertItem(i, Detail::ToQString(FItems.Strings(i)));
    }
    // Qt passes the selection of a removed row on to a neighbour.
    if (selected >= removedFrom && selected < removedTo)
        list->selectionModel()->clear();
    FSyncing = syncing;
}

void TListBox::ApplyIntegralHeight() { SetBounds(Left(), Top(), Width(), Height()); }

}  // namespace Platform
