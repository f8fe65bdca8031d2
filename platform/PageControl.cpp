#include "platform/PageControl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFont>
#include <QHash>
#include <QHideEvent>
#include <QImage>
#include <QKeySequence>
#include <QList>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/ControlImpl.h"
#include "platform/QtBridge.h"

namespace Platform {

namespace {

// What the ancestors of the stacked pages paint beneath them (the window,
// the page control's frame), kept from one switch to the next: from the first
// switch on the stack is opaque and paints it itself, so that Qt paints the
// frame and the window beneath a new page only when they change.
class PageBackground {
public:
    const QImage& Beneath(const QWidget& stack)
    {
        const TKey key{QRect(stack.mapTo(stack.window(), QPoint()), stack.size()),
                       stack.devicePixelRatio(), stack.window()->isActiveWindow(),
                       stack.isEnabled()};
        if (FImage.isNull() || !(key == FKey)) {
            FKey = key;
            FImage = Render(stack);
        }
        return FImage;
    }
    void Clear() { FImage = QImage(); }

private:
    struct TKey {
        QRect Area;
        qreal Ratio = 0;
        bool Active = false;
        bool Enabled = false;
        bool operator==(const TKey&) const = default;
    };
    // As Qt paints them: from the window down, each without its children.
    static QImage Render(const QWidget& stack)
    {
        QImage image(stack.size() * stack.devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(stack.devicePixelRatio());
        image.fill(Qt::transparent);
        std::vector<QWidget*> ancestors;
        for (QWidget* w = stack.parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
            ancestors.push_back(w);
        for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
            const QRect area(stack.mapTo(*it, QPoint()), stack.size());
            (*it)->render(
                &image, QPoint(), QRegion(area),
                (*it)->isWindow() ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
        }
        return image;
    }

    TKey FKey;
    QImage FImage;
};

// A sheet's size is the page area the page control gives it.
class SheetWidget : public QWidget {
public:
    // Runs as the sheet is first shown, before it paints.
    std::function<void()> OnShowing;

protected:
    void showEvent(QShowEvent* event) override
    {
        if (OnShowing)
            std::exchange(OnShowing, nullptr)();
        QWidget::showEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (TControl* sheet = Detail::ControlImpl::ControlOf(this)) {
            sheet->SetBounds(0, 0, event->size().width(), event->size().height());
        }
    }
};

// Ctrl+Tab and Ctrl+PgDn page forward, Ctrl+Shift+Tab and Ctrl+PgUp back,
// while the focus is on the page control or on a control of its sheets.
// Shortcuts come before the focused control, which may take PgUp for
// itself; and Qt's own Ctrl+Tab stops on hidden tabs.
void AddPagingKeys(QWidget& tabs, const std::function<void(int step)>& page)
{
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& [sequence, step] : keys) {
        // Made in its context: a context set afterwards takes the key out of
        // Qt's application-wide map and puts it back, each a walk of the map.
        new QShortcut(
            sequence, &tabs, &tabs, [page, step = step] { page(step); },
            Qt::WidgetWithChildrenShortcut);
    }
}

QStyle* TabStyle();

// What Qt measures a tab by, beyond the row's look.
struct TTabKey {
    QString Text;
    qint64 Icon = 0;
    int Space = 0;
    bool Visible = false;
    bool Enabled = false;
    // Current, or beside the current tab.
    int FromCurrent = 0;
    // First and last by place and among the visible tabs.
    bool First = false;
    bool Last = false;
    bool FirstVisible = false;
    bool LastVisible = false;
    bool operator==(const TTabKey&) const = default;
};

size_t qHash(const TTabKey& key, size_t seed = 0)
{
    const int flags = key.Visible | key.Enabled << 1 | key.First << 2 | key.Last << 3 |
                      key.FirstVisible << 4 | key.LastVisible << 5;
    return qHashMulti(seed, key.Text, key.Icon, key.Space, key.FromCurrent, flags);
}

// A tab's size and its least, each once measured.
struct TTabMeasures {
    QSize Size;
    QSize Least;
};

// What Qt measures every tab of a row by: the row's font and the resolution
// it is measured at, its palette, style and state as a style option takes
// them, and the way the row lays its tabs out.
struct TRowLook {
    QFont Font;
    qreal FontDpi = 0;
    qreal Ratio = 0;
    QPalette Palette;
    const QStyle* Style = nullptr;
    int State = 0;
    int Direction = 0;
    int Shape = 0;
    QSize IconSize;
    int Elide = 0;
    bool DocumentMode = false;
    bool operator==(const TRowLook&) const = default;
};

// How a style draws the tabs of a row: whether a current tab shows that it
// is pressed, whether a tab shows that a neighbour is current, and whether
// it shows that the window is active.
struct TTabLook {
    bool Known = false;
    bool PressShows = true;
    bool NeighboursShow = true;
    bool ActiveShows = true;
};

// Measures shared by every tab row of the application, so that a row built
// with the look of an earlier one measures nothing again: caption widths by
// font, tab measures and how the style draws tabs by row look. A few looks
// and fonts, the oldest forgotten; a table grown too large starts again.
class SharedMeasures {
public:
    static SharedMeasures& Get()
    {
        static SharedMeasures measures;
        // Emptied as the application closes, while its fonts still work.
        if (measures.FApplication != QCoreApplication::instance()) {
            measures.FApplication = QCoreApplication::instance();
            qAddPostRoutine([] {
                Get().FTabs.clear();
                Get().FLooks.clear();
                Get().FWidths.clear();
            });
        }
        return measures;
    }
    QHash<TTabKey, TTabMeasures>& Tabs(const TRowLook& look) { return Find(FTabs, look); }
    TTabLook& Look(const TRowLook& look) { return Find(FLooks, look); }
    QHash<QString, int>& Widths(const QFont& font, qreal dpi)
    {
        return Find(FWidths, std::make_pair(font, dpi));
    }
    static constexpr qsizetype MaxEntries = 4096;

private:
    template <class Key, class Table>
    static Table& Find(std::vector<std::pair<Key, Table>>& tables, const Key& key)
    {
        auto it = std::find_if(tables.begin(), tables.end(),
                               [&key](const auto& entry) { return entry.first == key; });
        if (it == tables.end()) {
            if (tables.size() >= MaxTables)
                tables.erase(tables.begin());
            tables.emplace_back(key, Table());
            it = tables.end() - 1;
        }
        return it->second;
    }
    static constexpr size_t MaxTables = 8;

    QPointer<QCoreApplication> FApplication;
    std::vector<std::pair<TRowLook, QHash<TTabKey, TTabMeasures>>> FTabs;
    std::vector<std::pair<TRowLook, TTabLook>> FLooks;
    std::vector<std::pair<std::pair<QFont, qreal>, QHash<QString, int>>> FWidths;
};

// The tab row of a page control. Keeps the total width of its visible
// captions, which the tab style asks for once per tab on every layout of the
// row: summed once per change of the tabs, each caption measured once per
// text and font.
//
// Qt lays the whole row out on every tab inserted, asking every tab its
// size: each tab's size, and its least, is kept from one layout to the next
// while what Qt measures it by stays the same; and, until the row is first
// pointed at, shared with every row of the same look. While a description
// adds the tabs of a hidden row, the row is laid out as empty, and once
// afresh when it is read.
//
// A switch repaints only the tabs whose look it changes, the old and the new
// current tab and their neighbours, where Qt repaints the whole row; and a
// paint draws only the tabs it reaches.
class PageTabBar : public QTabBar {
public:
    explicit PageTabBar(QWidget* parent) : QTabBar(parent)
    {
        // As the tab bar of Qt's tab widget.
        setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
        setDrawBase(false);
        // Before the connection of the page control's widget, which shows
        // the page.
        connect(this, &QTabBar::currentChanged, this, [this](int index) {
            EndNarrowing();
            if (OnSelecting)
                OnSelecting(index);
        });
    }

    // Runs when the current tab has changed, before the page shows.
    std::function<void(int index)> OnSelecting;

    // As setCurrentIndex, repainting only what the switch changes.
    void Select(int index)
    {
        BeginNarrowing();
        setCurrentIndex(index);
        EndNarrowing();
    }
    // As Select, telling no one.
    void SelectQuietly(int index)
    {
        const QSignalBlocker blocker(this);
        Select(index);
    }

    // Their captions' width and how many there are.
    struct TVisibleTabs {
        int TextWidth = 0;
        int Count = 0;
        // The first and the last of them, -1 without any.
        int First = -1;
        int Last = -1;
    };
    const TVisibleTabs& VisibleTabs() const
    {
        // Qt lays the row out inside insertTab and removeTab, before it
        // tells of the change: a new count is a change too.
        if (FChanged || FSummedCount != count()) {
            FVisible = {};
            QHash<QString, int>& widths = Widths();
            for (int i = 0; i < count(); ++i) {
                if (isTabVisible(i)) {
                    FVisible.TextWidth += TextWidth(widths, tabText(i));
                    ++FVisible.Count;
                    FVisible.First = FVisible.First < 0 ? i : FVisible.First;
                    FVisible.Last = i;
                }
            }
            FSummedCount = count();
            FChanged = false;
        }
        return FVisible;
    }
    // A caption or a tab's visibility changes.
    void TabsChanged() { FChanged = true; }
    // A shown tab with this caption is about to be added at the end: the sum
    // takes it in at once, where Qt lays the row out as it adds it.
    void AddingTab(const QString& text)
    {
        if (FDeferring)
            return TabsChanged();
        VisibleTabs();
        FVisible.TextWidth += TextWidth(Widths(), text);
        ++FVisible.Count;
        FVisible.First = FVisible.First < 0 ? FSummedCount : FVisible.First;
        FVisible.Last = FSummedCount;
        ++FSummedCount;
    }

    // Tabs are being read into the row: while it is hidden, it is laid out
    // as empty.
    void BeginDeferring() { FDeferring = true; }
    // Read: the row laid out afresh where it was laid out as empty. Qt lays
    // a hidden row out when it is next asked for it after a change of shape.
    void EndDeferring()
    {
        FDeferring = false;
        if (!std::exchange(FDeferred, false))
            return;
        const Shape kept = shape();
        setShape(kept == RoundedNorth ? RoundedSouth : RoundedNorth);
        setShape(kept);
    }

    // The space of both sides of a caption together: six pixels each, down
    // to three where the row would not fit.
    static constexpr int ClassicSpace = 12;
    int TabSpace() const
    {
        const TVisibleTabs& tabs = VisibleTabs();
        if (!parentWidget() || tabs.Count == 0)
            return ClassicSpace;
        const int room = parentWidget()->width() - FrameRoom - tabs.TextWidth;
        return std::clamp(room / tabs.Count, MinSpace, ClassicSpace);
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        // Asked of every tab on every tab added: answered first.
        if (Deferred())
            return QSize(0, 0);
        if (FMeasuringLeast || !KeepsSizes())
            return QTabBar::tabSizeHint(index);
        TTabSize& kept = Kept(index);
        if (!kept.Measures.Size.isValid()) {
            kept.Measures.Size = QTabBar::tabSizeHint(index);
            Share(kept);
        }
        return kept.Measures.Size;
    }
    QSize minimumTabSizeHint(int index) const override
    {
        if (Deferred())
            return QSize(0, 0);
        if (!KeepsSizes())
            return QTabBar::minimumTabSizeHint(index);
        TTabSize& kept = Kept(index);
        if (!kept.Measures.Least.isValid()) {
            // Qt measures the least through tabSizeHint, on the caption cut
            // short.
            FMeasuringLeast = true;
            kept.Measures.Least = QTabBar::minimumTabSizeHint(index);
            FMeasuringLeast = false;
            Share(kept);
        }
        return kept.Measures.Least;
    }
    void tabInserted(int index) override
    {
        // A sum over the new count has it already.
        FChanged = FChanged || FSummedCount != count();
        // Qt may have laid the row out with the new tab already.
        if (FSizes.size() < static_cast<size_t>(count()))
            FSizes.insert(FSizes.begin() + index, TTabSize());
        QTabBar::tabInserted(index);
    }
    void tabRemoved(int index) override
    {
        FChanged = FChanged || FSummedCount != count();
        if (FSizes.size() > static_cast<size_t>(count()))
            FSizes.erase(FSizes.begin() + index);
        QTabBar::tabRemoved(index);
    }
    bool event(QEvent* event) override
    {
        // Before and after: Qt may lay the row out while it takes the event.
        const bool changes = ChangesLook(event->type());
        if (changes)
            FSizes.clear();
        FPointedAt = FPointedAt || PointsAt(event->type());
        const bool taken = QTabBar::event(event);
        if (changes)
            FSizes.clear();
        return taken;
    }
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange)
            FChanged = true;
        if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
            event->type() == QEvent::StyleChange)
            FLook = {};
        QTabBar::changeEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // A press on another tab switches to it.
        const int index = tabAt(event->position().toPoint());
        const bool switches = event->button() == Qt::LeftButton && index >= 0 &&
                              index != currentIndex() && isTabEnabled(index);
        if (switches)
            BeginNarrowing();
        QTabBar::mousePressEvent(event);
        EndNarrowing();
        FPressedCurrent = event->button() == Qt::LeftButton &&
                          tabRect(currentIndex()).contains(event->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Qt repaints the pressed tab as it is let go: nothing to repaint
        // where it is the current one, selected by the press, and the style
        // draws a current tab the same pressed or not.
        const bool unchanged = event->button() == Qt::LeftButton &&
                               std::exchange(FPressedCurrent, false) && !isMovable() &&
                               updatesEnabled() && SelectsOnPress() && !Look().PressShows;
        if (unchanged)
            return WithoutRepaints([&] { QTabBar::mouseReleaseEvent(event); });
        QTabBar::mouseReleaseEvent(event);
    }
    // Qt repaints the whole row as it gains or loses the focus, which a
    // style shows on the current tab alone where it draws tabs the same in
    // an inactive window: the focus leaves with the window's activation.
    // Only the tab is repainted then. A row that has not learnt its look
    // learns it as the focus leaves, not as it first comes with the window.
    void focusInEvent(QFocusEvent* event) override
    {
        RepaintingFocusedTab(KnownLook(), [&] { QTabBar::focusInEvent(event); });
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        RepaintingFocusedTab(&Look(), [&] { QTabBar::focusOutEvent(event); });
    }
    void paintEvent(QPaintEvent* event) override
    {
        if (!PaintsInPart())
            return QTabBar::paintEvent(event);
        // As Qt paints the row: the current tab last, on top of the others.
        QStylePainter painter(this);
        const int current = currentIndex();
        for (int i = 0; i < count(); ++i) {
            if (i != current && isTabVisible(i) && event->region().intersects(Reach(i)))
                DrawTab(painter, i);
        }
        if (current >= 0 && event->region().intersects(Reach(current)))
            DrawTab(painter, current);
    }
    // Drawn as a row of Qt's tab widget: the style fills a tab on a frame
    // with the frame's colour.
    void initStyleOption(QStyleOptionTab* option, int index) const override
    {
        QTabBar::initStyleOption(option, index);
        option->features |= QStyleOptionTab::HasFrame;
    }

private:
    static constexpr int MinSpace = 6;
    static constexpr int FrameRoom = 4;

    struct TTabSize {
        TTabKey Key;
        TTabMeasures Measures;
    };
    TTabKey KeyOf(int index) const
    {
        const int current = currentIndex();
        const TVisibleTabs& visible = VisibleTabs();
        return {tabText(index),
                tabIcon(index).cacheKey(),
                TabSpace(),
                isTabVisible(index),
                isTabEnabled(index),
                current < 0 ? 2 : std::clamp(index - current, -2, 2),
                index == 0,
                index == count() - 1,
                index == visible.First,
                index == visible.Last};
    }
    // The sizes kept for the tab, taken from the shared ones where its key
    // has changed. Tabs are added at the end; kept sizes that a change of
    // the row has moved to another tab are known by their key.
    TTabSize& Kept(int index) const
    {
        FSizes.resize(static_cast<size_t>(count()));
        TTabSize& kept = FSizes[static_cast<size_t>(index)];
        TTabKey key = KeyOf(index);
        if (!(key == kept.Key)) {
            kept = {std::move(key), {}};
            if (Shares())
                kept.Measures = SharedMeasures::Get().Tabs(RowLook()).value(kept.Key);
        }
        return kept;
    }
    void Share(const TTabSize& kept) const
    {
        if (!Shares())
            return;
        QHash<TTabKey, TTabMeasures>& tabs = SharedMeasures::Get().Tabs(RowLook());
        if (tabs.size() >= SharedMeasures::MaxEntries)
            tabs.clear();
        tabs.insert(kept.Key, kept.Measures);
    }
    // Qt knows nothing yet of where the pointer is, or was, nor of a press:
    // a tab measures as on any other row of the same look.
    bool Shares() const { return !FPointedAt; }
    static bool PointsAt(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::HoverMove: return true;
        default: return false;
        }
    }
    TRowLook RowLook() const
    {
        QStyleOption option;
        option.initFrom(this);
        return {font(),
                fontMetrics().fontDpi(),
                devicePixelRatio(),
                option.palette,
                style(),
                static_cast<int>(option.state),
                option.direction,
                shape(),
                iconSize(),
                elideMode(),
                documentMode()};
    }
    // Laid out as empty while tabs are read into the hidden row.
    bool Deferred() const
    {
        if (!FDeferring || isVisible())
            return false;
        FDeferred = true;
        return true;
    }
    // Dragged tabs are measured by where they are dragged; another style
    // may space tabs by more than the row.
    bool KeepsSizes() const { return style() == TabStyle() && !isMovable(); }
    // What the style may draw a tab's size by: font, palette, style,
    // pressed, hovered, focused, active.
    static bool ChangesLook(QEvent::Type type)
    {
        switch (type) {
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
        case QEvent::EnabledChange:
        case QEvent::ActivationChange:
        case QEvent::LayoutDirectionChange:
        case QEvent::LocaleChange:
        case QEvent::ScreenChangeInternal:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::HoverMove:
        case QEvent::FocusIn:
        case QEvent::FocusOut: return true;
        default: return false;
        }
    }

    // Qt's row scrolled by its buttons or with tabs dragged: Qt's own paint.
    bool PaintsInPart() const
    {
        if (isMovable())
            return false;
        const auto buttons = findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
        return std::none_of(buttons.begin(), buttons.end(),
                            [](const QToolButton* button) { return button->isVisible(); });
    }
    // Where the tab's drawing may reach: the style lets tabs overlap.
    QRect Reach(int index) const
    {
        const int overlap = style()->pixelMetric(QStyle::PM_TabBarTabOverlap, nullptr, this);
        return tabRect(index).adjusted(-overlap, -overlap, overlap, overlap);
    }
    void DrawTab(QStylePainter& painter, int index) const
    {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        if (!(option.state & QStyle::State_Enabled))
            option.palette.setCurrentColorGroup(QPalette::Disabled);
        painter.drawControl(QStyle::CE_TabBarTab, option);
    }

    // Qt repaints the whole row when the current tab changes; from here to
    // the change it repaints nothing, and EndNarrowing repaints the tabs the
    // change reaches.
    void BeginNarrowing()
    {
        // Hidden, the row repaints nothing anyway.
        if (FNarrowing || !isVisible() || !updatesEnabled())
            return;
        FNarrowing = true;
        FNarrowedFrom = currentIndex();
        FNarrowedRects.clear();
        for (int i = 0; i < count(); ++i)
            FNarrowedRects.push_back(tabRect(i));
        setAttribute(Qt::WA_UpdatesDisabled, true);
    }
    template <class Handle>
    void RepaintingFocusedTab(const TTabLook* look, Handle handle)
    {
        const int current = currentIndex();
        const bool narrows = look && look->Known && !look->ActiveShows && current >= 0 &&
                             !FNarrowing && isVisible() && updatesEnabled() && PaintsInPart();
        if (!narrows)
            return handle();
        WithoutRepaints(handle);
        update(Reach(current));
    }
    // Runs one of Qt's handlers with the repaints it asks for dropped.
    template <class Handle>
    void WithoutRepaints(Handle handle)
    {
        setAttribute(Qt::WA_UpdatesDisabled, true);
        handle();
        setAttribute(Qt::WA_UpdatesDisabled, false);
    }
    // Without a change of the current tab, or with one that moved tabs, all
    // of the row.
    void EndNarrowing()
    {
        if (!std::exchange(FNarrowing, false))
            return;
        setAttribute(Qt::WA_UpdatesDisabled, false);
        bool moved = FNarrowedRects.size() != count();
        for (int i = 0; !moved && i < count(); ++i)
            moved = FNarrowedRects[i] != tabRect(i);
        if (currentIndex() == FNarrowedFrom || moved)
            return update();
        update(Neighbourhood(FNarrowedFrom) | Neighbourhood(currentIndex()));
    }
    // A tab, and the ones either side where the style draws a tab by
    // whether a neighbour is current.
    QRegion Neighbourhood(int index) const
    {
        const int side = Look().NeighboursShow ? 1 : 0;
        QRegion region;
        for (int i = std::max(index - side, 0); index >= 0 && i <= index + side && i < count(); ++i)
            region |= Reach(i);
        return region;
    }

    bool SelectsOnPress() const
    {
        QStyleOptionTabBarBase option;
        option.initFrom(this);
        option.documentMode = documentMode();
        return style()->styleHint(QStyle::SH_TabBar_SelectMouseType, &option, this) ==
               QEvent::MouseButtonPress;
    }
    // How the style draws tabs, found by drawing some once per row look,
    // which every row of that look shares.
    const TTabLook& Look() const
    {
        const int current = currentIndex();
        int other = 0;
        while (other < count() && (other == current || !isTabVisible(other)))
            ++other;
        if (KnownLook() || current < 0 || other >= count())
            return FLook;
        QStyleOptionTab option;
        initStyleOption(&option, current);
        option.state &= ~QStyle::State_Sunken;
        QStyleOptionTab pressed = option;
        pressed.state |= QStyle::State_Sunken;
        FLook.PressShows = Drawn(pressed) != Drawn(option);
        initStyleOption(&option, other);
        option.state &= ~QStyle::State_Sunken;
        option.selectedPosition = QStyleOptionTab::NotAdjacent;
        const QImage alone = Drawn(option);
        option.selectedPosition = QStyleOptionTab::NextIsSelected;
        FLook.NeighboursShow = Drawn(option) != alone;
        option.selectedPosition = QStyleOptionTab::PreviousIsSelected;
        FLook.NeighboursShow = FLook.NeighboursShow || Drawn(option) != alone;
        FLook.ActiveShows = ShowsActive(current) || ShowsActive(other);
        FLook.Known = true;
        SharedMeasures::Get().Look(RowLook()) = FLook;
        return FLook;
    }
    // The look this row or one of the same look has learnt, or null.
    const TTabLook* KnownLook() const
    {
        if (!FLook.Known) {
            if (const TTabLook& shared = SharedMeasures::Get().Look(RowLook()); shared.Known)
                FLook = shared;
        }
        return FLook.Known ? &FLook : nullptr;
    }
    // Whether the tab is drawn otherwise in an inactive window.
    bool ShowsActive(int index) const
    {
        QStyleOptionTab active;
        initStyleOption(&active, index);
        active.state &= ~(QStyle::State_Sunken | QStyle::State_HasFocus);
        QStyleOptionTab inactive = active;
        active.state |= QStyle::State_Active;
        active.palette.setCurrentColorGroup(QPalette::Active);
        inactive.state &= ~QStyle::State_Active;
        inactive.palette.setCurrentColorGroup(QPalette::Inactive);
        return Drawn(active) != Drawn(inactive);
    }
    // The tab drawn alone, with room for what it draws beyond its rect.
    QImage Drawn(const QStyleOptionTab& option) const
    {
        const int margin = 2 + style()->pixelMetric(QStyle::PM_TabBarTabOverlap, nullptr, this);
        QImage image(option.rect.size() + QSize(2 * margin, 2 * margin),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QStylePainter painter(&image, const_cast<PageTabBar*>(this));
        painter.translate(margin - option.rect.x(), margin - option.rect.y());
        painter.drawControl(QStyle::CE_TabBarTab, option);
        painter.end();
        return image;
    }

    // Shaping text is slow: each caption is measured once per font.
    QHash<QString, int>& Widths() const
    {
        return SharedMeasures::Get().Widths(font(), fontMetrics().fontDpi());
    }
    int TextWidth(QHash<QString, int>& widths, const QString& text) const
    {
        if (const auto known = widths.constFind(text); known != widths.cend())
            return *known;
        if (widths.size() >= SharedMeasures::MaxEntries)
            widths.clear();
        const int width = fontMetrics().horizontalAdvance(text);
        widths.insert(text, width);
        return width;
    }

    mutable std::vector<TTabSize> FSizes;
    mutable bool FMeasuringLeast = false;
    mutable TVisibleTabs FVisible;
    mutable int FSummedCount = -1;
    mutable bool FChanged = true;
    mutable TTabLook FLook;
    bool FPointedAt = false;
    bool FDeferring = false;
    mutable bool FDeferred = false;
    bool FPressedCurrent = false;
    bool FNarrowing = false;
    int FNarrowedFrom = -1;
    QList<QRect> FNarrowedRects;
};

// The page control's widget: a PageTabBar over a stack of pages, in a frame,
// placed from the style as Qt's tab widget places them. Made without Qt's
// tab widget, whose own tab bar would be made and freed again with every
// page control.
//
// Showing another page makes the stacked pages ask for a new layout, which
// repaints all of the control; a request that finds what the layout depends
// on unchanged is dropped, the page itself repainted as it is shown.
class PageWidget : public QWidget {
public:
    PageWidget()
    {
        setSizePolicy(
            QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding, QSizePolicy::TabWidget));
        setFocusPolicy(Qt::TabFocus);
        // The stack first: it stays beneath the row and before it in the
        // focus chain.
        FStack = new QStackedWidget(this);
        FStack->setObjectName(QStringLiteral("qt_tabwidget_stackedwidget"));
        FStack->setLineWidth(0);
        FStack->setSizePolicy(
            QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::TabWidget));
        FStack->installEventFilter(this);
        FBar = new PageTabBar(this);
        setFocusProxy(FBar);
        connect(FBar, &QTabBar::currentChanged, this, [this](int index) { ShowPage(index); });
        // A page freed or taken from the stack takes its tab with it.
        connect(FStack, &QStackedWidget::widgetRemoved, this, [this](int index) {
            FBar->removeTab(index);
            SetUpLayout();
        });
    }
    ~PageWidget() override
    {
        // Qt frees the pages after this object is gone.
        FStack->removeEventFilter(this);
        FStack->disconnect(this);
        FBar->disconnect(this);
    }
    PageTabBar& Bar() const { return *FBar; }
    QStackedWidget& Stack() const { return *FStack; }

    // Runs once the page of the current tab shows.
    std::function<void(int index)> OnCurrentChanged;

    int AddPage(QWidget* page, const QString& caption)
    {
        const int index = FStack->addWidget(page);
        FBar->insertTab(index, caption);
        SetUpLayout();
        return index;
    }
    void SetTabText(int index, const QString& caption)
    {
        FBar->setTabText(index, caption);
        SetUpLayout();
    }
    // A hidden tab hides its page; a tab shown where the current one is
    // hidden becomes current.
    void SetTabVisible(int index, bool visible)
    {
        QWidget* page = FStack->widget(index);
        const bool currentVisible = FBar->isTabVisible(FBar->currentIndex());
        FBar->setTabVisible(index, visible);
        if (!visible) {
            if (page)
                page->setVisible(false);
        } else if (!currentVisible) {
            FBar->setCurrentIndex(index);
            if (page)
                page->setVisible(true);
        }
        SetUpLayout();
    }
    void RemovePage(int index)
    {
        if (QWidget* page = FStack->widget(index))
            FStack->removeWidget(page);
    }

protected:
    void changeEvent(QEvent* event) override
    {
        FBackground.Clear();
        // The row has taken a new font or direction before this widget.
        const QEvent::Type type = event->type();
        if (type == QEvent::StyleChange || type == QEvent::FontChange ||
            type == QEvent::LayoutDirectionChange)
            SetUpLayout();
        QWidget::changeEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        FBackground.Clear();
        QWidget::resizeEvent(event);
        SetUpLayout();
    }
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        SetUpLayout();
    }
    // The stack paints what lies beneath it, before its own frame.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == FStack &&
            FStack->testAttribute(Qt::WA_OpaquePaintEvent)) {
            QPainter painter(FStack);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QPoint(0, 0), FBackground.Beneath(*FStack));
        }
        return QWidget::eventFilter(watched, event);
    }
    // Qt's raster engine hands a blend of 96 rows or more to its thread pool
    // and waits for it: the frame's lines, drawn partly transparent, would
    // wake the pool's threads on every paint, which takes longer than the
    // drawing. Drawn a band of rows at a time, the frame stays on this thread,
    // with the same pixels.
    void paintEvent(QPaintEvent* event) override
    {
        constexpr int Band = 64;
        QStyleOptionTabWidgetFrame option;
        InitFrameOption(option);
        option.rect = style()->subElementRect(QStyle::SE_TabWidgetTabPane, &option, this);
        QStylePainter painter(this);
        const QRect area = event->rect() & option.rect;
        for (int top = area.top(); top <= area.bottom(); top += Band) {
            painter.setClipRect(QRect(area.left(), top, area.width(), Band));
            painter.drawPrimitive(QStyle::PE_FrameTabWidget, option);
        }
    }
    // The row's size hint has changed, or the stack asks again.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest && LayoutInputs() != FLaidOut)
            SetUpLayout();
        return QWidget::event(event);
    }

private:
    // The tab's page shown, around which the stack is held.
    void ShowPage(int index)
    {
        HoldStack(true);
        if (index >= 0 && index < FStack->count())
            FStack->setCurrentIndex(index);
        HoldStack(false);
        if (OnCurrentChanged)
            OnCurrentChanged(index);
    }
    // Qt turns the updates of the stacked pages off and on again as it
    // shows another page, which passes through every widget of every page
    // and repaints all of the stack; the page shown and the one hidden
    // repaint what they cover themselves. The stack's updates are held off
    // meanwhile, which keeps Qt from turning them off and on.
    void HoldStack(bool hold)
    {
        if (hold == FStackHeld || (hold && !FStack->updatesEnabled()))
            return;
        // From the first switch shown on: a dialog only opened keeps no
        // picture.
        if (isVisible())
            FStack->setAttribute(Qt::WA_OpaquePaintEvent);
        FStack->setAttribute(Qt::WA_UpdatesDisabled, hold);
        FStackHeld = hold;
    }

    // The frame's option as Qt's tab widget fills it, the tabs on top and
    // no corner widgets.
    void InitFrameOption(QStyleOptionTabWidgetFrame& option) const
    {
        option.initFrom(this);
        option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        option.shape = QTabBar::RoundedNorth;
        option.tabBarRect = FBar->geometry();
        option.tabBarSize =
            FBar->isVisibleTo(this) ? FBar->sizeHint() : QSize(0, FStack->frameWidth());
        option.leftCornerWidgetSize = QSize(0, 0);
        option.rightCornerWidgetSize = QSize(0, 0);
        option.selectedTabRect =
            FBar->tabRect(FBar->currentIndex()).translated(option.tabBarRect.topLeft());
    }
    // The row, the frame and the pages placed from the style; done as the
    // control is shown while it is hidden.
    void SetUpLayout()
    {
        if (!isVisible())
            return;
        QStyleOptionTabWidgetFrame option;
        InitFrameOption(option);
        FBar->setGeometry(style()->subElementRect(QStyle::SE_TabWidgetTabBar, &option, this));
        FStack->setGeometry(
            style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this));
        FLaidOut = LayoutInputs();
        update();
        updateGeometry();
    }

    // What the layout reads, the style aside.
    struct TLayoutInputs {
        QSize Size;
        QSize BarHint;
        bool BarShown = false;
        Qt::LayoutDirection Direction = Qt::LeftToRight;
        const QStyle* Style = nullptr;
        bool operator==(const TLayoutInputs&) const = default;
    };
    TLayoutInputs LayoutInputs() const
    {
        return {size(), FBar->sizeHint(), FBar->isVisibleTo(this), layoutDirection(), style()};
    }

    TLayoutInputs FLaidOut;
    QStackedWidget* FStack = nullptr;
    PageTabBar* FBar = nullptr;
    bool FStackHeld = false;
    PageBackground FBackground;
};

// Tabs as wide as their caption and six pixels each side, as the classic
// tab control draws them; narrower, down to three pixels each side, where
// the desktop font is wider than the one the dialog was laid out for, so
// that the row of tabs still fits.
class CompactTabStyle : public QProxyStyle {
public:
    explicit CompactTabStyle(const QString& base) : QProxyStyle(base) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (metric != PM_TabBarTabHSpace)
            return QProxyStyle::pixelMetric(metric, option, widget);
        const auto* bar = dynamic_cast<const PageTabBar*>(widget);
        return bar ? bar->TabSpace() : PageTabBar::ClassicSpace;
    }
    // Every tab drawn shapes its caption anew through the painter; where the
    // base style draws an item's text as the painter draws it, in the
    // role's colour, the caption is drawn from its kept line.
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text, QPalette::ColorRole role) const override
    {
        if (!DrawsTextAsThePainter() || text.isEmpty())
            return QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
        const QPen kept = painter->pen();
        if (role != QPalette::NoRole)
            painter->setPen(QPen(palette.brush(role), kept.widthF()));
        if (!Detail::DrawKeptText(*painter, rect, text, flags))
            painter->drawText(rect, flags, text);
        painter->setPen(kept);
    }

private:
    bool DrawsTextAsThePainter() const
    {
        return qstrcmp(baseStyle()->metaObject()->className(), "QFusionStyle") == 0;
    }
};

QStyle* TabStyle()
{
    // Made once, on the application's style, and freed with the application.
    static QStyle* style = [] {
        auto* compact = new CompactTabStyle(QApplication::style()->name());
        compact->setParent(qApp);
        return compact;
    }();
    return style;
}

}  // namespace

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner, Detail::MakeImpl<PageWidget>())
{
    auto* pages = Detail::WidgetOf<PageWidget>(*this);
    pages->Bar().setStyle(TabStyle());
    AddPagingKeys(*pages, [this](int step) { PageBy(step); });
    pages->Bar().OnSelecting = [this](int index) { Selecting(index); };
    pages->OnCurrentChanged = [this](int index) { TabChanged(index); };
    SetTabStop(true);
}

const TClassInfo& TPageControl::StaticClass()
{
    using C = TPageControl;
    static const TClassInfo info{
        "TPageControl",
        &TWinControl::StaticClass(),
        Create<C>,
        {
            ComponentProperty<C, TTabSheet>("ActivePage", &C::ActivePage, &C::SetActivePage),
            EventProperty<C>("OnChanging", &C::OnChanging),
            EventProperty<C>("OnChange", &C::OnChange),
        }};
    return info;
}

TTabSheet* TPageControl::ActivePage() const
{
    const int index = Detail::WidgetOf<PageWidget>(*this)->Bar().currentIndex();
    if (index < 0 || index >= PageCount() || !FPages[static_cast<size_t>(index)]->FTabVisible)
        return nullptr;
    return FPages[static_cast<size_t>(index)];
}

void TPageControl::SetActivePage(TTabSheet* value)
{
    const int index = IndexOf(value);
    if (index < 0 || !value->FTabVisible)
        return;
    SetCurrent(index);
}

void TPageControl::SetCurrent(int index)
{
    FProgrammatic = true;
    Detail::WidgetOf<PageWidget>(*this)->Bar().Select(index);
    FProgrammatic = false;
    FShown = ActivePage();
}

int TPageControl::IndexOf(const TTabSheet* sheet) const
{
    auto it = std::find(FPages.begin(), FPages.end(), sheet);
    return it == FPages.end() ? -1 : static_cast<int>(it - FPages.begin());
}

void TPageControl::Selecting(int index)
{
    // On screen, the new page's widgets are made before the stack shows
    // it; a page control not shown yet leaves them to the sheet's showing.
    if (index >= 0 && index < PageCount() && Showing())
        FPages[static_cast<size_t>(index)]->ReleaseWidgets();
    FAsked = false;
    if (FProgrammatic || Destroying() || !FShown || !CanFire())
        return;
    TTabSheet* target =
        index >= 0 && index < PageCount() ? FPages[static_cast<size_t>(index)] : nullptr;
    // Hidden tabs and the like are TabChanged's.
    if (!target || !target->FTabVisible || target == FShown)
        return;
    bool allow = true;
    if (OnChanging) {
        // The row back on the shown tab while the handler runs, as before
        // the switch.
        PageTabBar& bar = Detail::WidgetOf<PageWidget>(*this)->Bar();
        bar.SelectQuietly(IndexOf(FShown));
        OnChanging(this, allow);
        if (Destroying())
            return;
        // The handler may have moved or hidden the tab itself.
        allow = allow && IndexOf(target) == index && target->FTabVisible;
        bar.SelectQuietly(index);
    }
    FAsked = true;
    FRefused = !allow;
}

void TPageControl::TabChanged(int index)
{
    if (FProgrammatic || Destroying())
        return;
    if (std::exchange(FAsked, false)) {
        if (FRefused) {
            SetCurrent(IndexOf(FShown));
            return;
        }
        FShown = ActivePage();
        if (OnChange && CanFire()) {
            // The new page painted once, however many of its controls the
            // handler sets.
            const Detail::TUpdateBatch batch;
            OnChange(this);
        }
        return;
    }
    if (index >= 0 && index < PageCount() && !FPages[static_cast<size_t>(index)]->FTabVisible &&
        FShown) {
        // Qt's arrow keys and wheel step onto hidden tabs: go on the same
        // way to the next visible one, or stay where the row ends.
        index = VisibleFrom(index, index > IndexOf(FShown) ? 1 : -1);
        if (index < 0) {
            SetCurrent(IndexOf(FShown));
            return;
        }
    }
    TTabSheet* target =
        index >= 0 && index < PageCount() ? FPages[static_cast<size_t>(index)] : nullptr;
    if (target == FShown)
        return;
    if (!CanFire() || !target || !FShown) {
        FShown = ActivePage();
        return;
    }
    // Qt has switched already: step back so OnChanging sees the old sheet.
    const int newIndex = index;
    SetCurrent(IndexOf(FShown));
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow);
    if (!allow || Destroying())
        return;
    SetCurrent(newIndex);
    if (OnChange && CanFire())
        OnChange(this);
}

void TPageControl::PageBy(int step)
{
    const int current = IndexOf(FShown);
    if (current < 0)
        return;
    // Round the end: past the last visible tab comes the first.
    int next = VisibleFrom(current + step, step);
    if (next < 0)
        next = VisibleFrom(step > 0 ? 0 : PageCount() - 1, step);
    if (next >= 0 && next != current)
        Detail::WidgetOf<PageWidget>(*this)->Bar().Select(next);
}

int TPageControl::VisibleFrom(int index, int step) const
{
    for (; index >= 0 && index < PageCount(); index += step) {
        if (FPages[static_cast<size_t>(index)]->FTabVisible)
            return index;
    }
    return -1;
}

void TPageControl::InsertControl(TControl* control)
{
    auto* sheet = dynamic_cast<TTabSheet*>(control);
    if (!sheet)
        return TWinControl::InsertControl(control);
    TWinControl::InsertControl(control);
    FPages.push_back(sheet);
    FProgrammatic = true;
    auto* tabs = Detail::WidgetOf<PageWidget>(*this);
    const QString caption = Detail::ToQString(sheet->Caption());
    if (Loading())
        tabs->Bar().BeginDeferring();
    tabs->Bar().AddingTab(caption);
    const int index = tabs->AddPage(sheet->Impl().Widget(), caption);
    if (!sheet->FTabVisible) {
        tabs->Bar().TabsChanged();
        tabs->SetTabVisible(index, false);
        tabs->Bar().TabsChanged();
    }
    FProgrammatic = false;
    FShown = ActivePage();
}

void TPageControl::Loaded()
{
    Detail::WidgetOf<PageWidget>(*this)->Bar().EndDeferring();
    TWinControl::Loaded();
}

void TPageControl::RemoveControl(TControl* control)
{
    TWinControl::RemoveControl(control);
    if (auto* sheet = dynamic_cast<TTabSheet*>(control))
        RemoveSheet(sheet);
}

void TPageControl::RemoveSheet(TTabSheet* sheet)
{
    const int index = IndexOf(sheet);
    if (index < 0)
        return;
    FPages.erase(FPages.begin() + index);
    FProgrammatic = true;
    if (!Destroying())
        Detail::WidgetOf<PageWidget>(*this)->RemovePage(index);
    FProgrammatic = false;
    FShown = Destroying() ? nullptr : ActivePage();
}

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner, Detail::MakeImpl<SheetWidget>())
{
    // A page's controls get their widgets as it is first selected or shown:
    // most pages of a form are never looked at.
    HoldWidgets();
    Detail::WidgetOf<SheetWidget>(*this)->OnShowing = [this] { ReleaseWidgets(); };
}

TTabSheet::~TTabSheet()
{
    BeginDestroy();
    // While still a sheet: when the control's own destructor tells the
    // parent, it is one no more, and its page would stay behind.
    if (TPageControl* pages = PageControl())
        pages->RemoveSheet(this);
}

const TClassInfo& TTabSheet::StaticClass()
{
    using C = TTabSheet;
    static const TClassInfo info{
        "TTabSheet",
        &TWinControl::StaticClass(),
        Create<C>,
        {
            StringProperty<C>("Caption", &C::Caption, &C::SetCaption),
            BooleanProperty<C>("TabVisible", &C::TabVisible, &C::SetTabVisible),
        }};
    return info;
}

TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

int TTabSheet::PageIndex() const
{
    const TPageControl* pages = PageControl();
    return pages ? pages->IndexOf(this) : -1;
}

void TTabSheet::SetTabVisible(bool value)
{
    if (value == FTabVisible)
        return;
    FTabVisible = value;
    TPageControl* pages = PageControl();
    if (!pages)
        return;
    pages->FProgrammatic = true;
    auto* tabs = Detail::WidgetOf<PageWidget>(*pages);
    tabs->Bar().TabsChanged();
    tabs->SetTabVisible(PageIndex(), value);
    tabs->Bar().TabsChanged();
    pages->FProgrammatic = false;
    pages->FShown = pages->ActivePage();
}

void TTabSheet::CaptionChanged()
{
    if (TPageControl* pages = PageControl()) {
        auto* tabs = Detail::WidgetOf<PageWidget>(*pages);
        tabs->Bar().TabsChanged();
        tabs->SetTabText(PageIndex(), Detail::ToQString(Caption()));
        tabs->Bar().TabsChanged();
    }
}

void TTabSheet::BoundsChanged()
{
    // The page control places the sheet; only its children follow.
    AlignControls();
}

}  // namespace Platform
