#include "platform/PageControl.h"

#include <QApplication>
#include <QFont>
#include <QHash>
#include <QKeySequence>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <functional>
#include <utility>

#include "platform/ControlImpl.h"

namespace Platform {

namespace {

// A sheet's size is the page area the tab widget gives it.
class SheetWidget : public QWidget {
protected:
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
void AddPagingKeys(QTabWidget& tabs, const std::function<void(int step)>& page)
{
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& [sequence, step] : keys) {
        auto* shortcut = new QShortcut(sequence, &tabs);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &tabs,
                         [page, step = step] { page(step); });
    }
}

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
        const auto* bar = qobject_cast<const QTabBar*>(widget);
        if (!bar || !bar->parentWidget())
            return ClassicSpace;
        int text = 0;
        int count = 0;
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->isTabVisible(i)) {
                text += TextWidth(*bar, bar->tabText(i));
                ++count;
            }
        }
        if (count == 0)
            return ClassicSpace;
        const int room = bar->parentWidget()->width() - FrameRoom - text;
        return std::clamp(room / count, MinSpace, ClassicSpace);
    }

private:
    // Asked once per tab on every layout of a bar, and shaping text is
    // slow: each width is measured once per font.
    int TextWidth(const QTabBar& bar, const QString& text) const
    {
        const std::pair<QFont, QString> key(bar.font(), text);
        if (const auto known = FWidths.constFind(key); known != FWidths.cend())
            return *known;
        if (FWidths.size() >= MaxWidths)
            FWidths.clear();
        const int width = bar.fontMetrics().horizontalAdvance(text);
        FWidths.insert(key, width);
        return width;
    }

    static constexpr qsizetype MaxWidths = 256;
    mutable QHash<std::pair<QFont, QString>, int> FWidths;
    static constexpr int ClassicSpace = 12;
    static constexpr int MinSpace = 6;
    static constexpr int FrameRoom = 4;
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

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner, Detail::MakeImpl<QTabWidget>())
{
    Detail::WidgetOf<QTabWidget>(*this)->tabBar()->setStyle(TabStyle());
    AddPagingKeys(*Detail::WidgetOf<QTabWidget>(*this), [this](int step) { PageBy(step); });
    QObject::connect(Detail::WidgetOf<QTabWidget>(*this), &QTabWidget::currentChanged,
                     [this](int index) { TabChanged(index); });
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
    const int index = Detail::WidgetOf<QTabWidget>(*this)->currentIndex();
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
    Detail::WidgetOf<QTabWidget>(*this)->setCurrentIndex(index);
    FProgrammatic = false;
    FShown = ActivePage();
}

int TPageControl::IndexOf(const TTabSheet* sheet) const
{
    auto it = std::find(FPages.begin(), FPages.end(), sheet);
    return it == FPages.end() ? -1 : static_cast<int>(it - FPages.begin());
}

void TPageControl::TabChanged(int index)
{
    if (FProgrammatic || Destroying())
        return;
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
        Detail::WidgetOf<QTabWidget>(*this)->setCurrentIndex(next);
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
    auto* tabs = Detail::WidgetOf<QTabWidget>(*this);
    const int index = tabs->addTab(sheet->Impl().Widget(), Detail::ToQString(sheet->Caption()));
    tabs->setTabVisible(index, sheet->FTabVisible);
    FProgrammatic = false;
    FShown = ActivePage();
}

void TPageControl::RemoveControl(TControl* control)
{
    TWinControl::RemoveControl(control);
    auto* sheet = dynamic_cast<TTabSheet*>(control);
    const int index = IndexOf(sheet);
    if (index < 0)
        return;
    FPages.erase(FPages.begin() + index);
    FProgrammatic = true;
    if (!Destroying())
        Detail::WidgetOf<QTabWidget>(*this)->removeTab(index);
    FProgrammatic = false;
    FShown = Destroying() ? nullptr : ActivePage();
}

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner, Detail::MakeImpl<SheetWidget>()) {}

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
    Detail::WidgetOf<QTabWidget>(*pages)->setTabVisible(PageIndex(), value);
    pages->FProgrammatic = false;
    pages->FShown = pages->ActivePage();
}

void TTabSheet::CaptionChanged()
{
    if (TPageControl* pages = PageControl()) {
        Detail::WidgetOf<QTabWidget>(*pages)->setTabText(PageIndex(), Detail::ToQString(Caption()));
    }
}

void TTabSheet::BoundsChanged()
{
    // The tab widget places the sheet; only its children follow.
    AlignControls();
}

}  // namespace Platform
