#include "platform/RadioGroup.h"

#include <QGroupBox>
#include <QList>
#include <QRadioButton>
#include <algorithm>

#include "platform/ControlImpl.h"

namespace Platform {

namespace {

// The group's frame and caption, holding one button per item in item order.
class RadioGroupWidget : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    QList<QRadioButton*> Buttons;
};

// Null until the widget is made.
RadioGroupWidget* WidgetOf(const TRadioGroup& group)
{
    return Detail::WidgetOf<RadioGroupWidget>(group);
}

// The checked button of an exclusive set refuses to be unchecked; taking it
// out of the set for a moment lets it go.
void Uncheck(QRadioButton& button)
{
    button.setAutoExclusive(false);
    button.setChecked(false);
    button.setAutoExclusive(true);
}

// A removed button may be the one whose signal is running: it is detached
// at once and deleted once control is back in the event loop.
void Retire(QRadioButton* button)
{
    button->disconnect();
    button->hide();
    button->setParent(nullptr);
    button->deleteLater();
}

}  // namespace

TRadioGroup::TRadioGroup(TComponent* AOwner) : TWinControl(AOwner, Detail::MakeWidgetLaterImpl())
{
    FItems.OnChange = [this] { ItemsChanged(); };
    SetTabStop(true);
    WantWidget();
}

void TRadioGroup::CreateWidget()
{
    Detail::MakeOwnWidget<RadioGroupWidget>(Impl(), Detail::ToQString(Caption()));
    // Before the buttons: the group hands its policy on to the one it
    // passes its focus to.
    ApplyTabStop();
    // Sized already for the buttons' rows.
    WidgetOf(*this)->resize(Width(), Height());
    ItemsChanged();
}

const TClassInfo& TRadioGroup::StaticClass()
{
    using C = TRadioGroup;
    static const TClassInfo info{
        "TRadioGroup",
        &TWinControl::StaticClass(),
        Create<C>,
        {
            StringProperty<C>("Caption", &C::Caption, &C::SetCaption),
            StringsProperty<C>("Items", &C::Items),
            IntegerProperty<C>("ItemIndex", &C::ItemIndex, &C::SetItemIndex),
        }};
    return info;
}

void TRadioGroup::SetItemIndex(int32_t value)
{
    if (Loading()) {
        // Items may come later in the description; Loaded applies the index.
        FItemIndex = value;
        return;
    }
    value = std::clamp(value, -1, FItems.Count() - 1);
    if (value == FItemIndex)
        return;
    FItemIndex = value;
    CheckButton();
    Click();
}

void TRadioGroup::ItemsChanged()
{
    if (!WidgetOf(*this)) {
        if (!Loading())
            ClampItemIndex();
        return;
    }
    RadioGroupWidget& widget = *WidgetOf(*this);
    QList<QRadioButton*>& buttons = widget.Buttons;
    const int count = FItems.Count();
    while (buttons.size() > count)
        Retire(buttons.takeLast());
    while (buttons.size() < count) {
        const int index = static_cast<int>(buttons.size());
        auto* button = new QRadioButton(&widget);
        QObject::connect(button, &QRadioButton::toggled, button,
                         [this, index](bool checked) { ButtonToggled(index, checked); });
        button->show();
        buttons.append(button);
    }
    for (int i = 0; i < count; ++i)
        buttons[i]->setText(Detail::ToQString(FItems.Strings(i)));
    if (!Loading())
        ClampItemIndex();
    CheckButton();
    ArrangeButtons();
}

void TRadioGroup::ClampItemIndex() { FItemIndex = std::clamp(FItemIndex, -1, FItems.Count() - 1); }

void TRadioGroup::CheckButton()
{
    if (!WidgetOf(*this))
        return;
    const QList<QRadioButton*>& buttons = WidgetOf(*this)->Buttons;
    for (int i = 0; i < buttons.size(); ++i) {
        if (i != FItemIndex && buttons[i]->isChecked())
            Uncheck(*buttons[i]);
    }
    if (FItemIndex >= 0 && FItemIndex < buttons.size())
        buttons[FItemIndex]->setChecked(true);
    TabToButton();
}

void TRadioGroup::TabToButton()
{
    // Tab enters the group at its checked button, or at the first when none
    // is; the group passes its focus on to that button.
    RadioGroupWidget& widget = *WidgetOf(*this);
    const QList<QRadioButton*>& buttons = widget.Buttons;
    if (buttons.isEmpty()) {
        widget.setFocusProxy(nullptr);
        return;
    }
    const int target = FItemIndex >= 0 && FItemIndex < buttons.size() ? FItemIndex : 0;
    for (int i = 0; i < buttons.size(); ++i) {
        buttons[i]->setFocusPolicy(i == target ? Qt::StrongFocus : Qt::ClickFocus);
    }
    widget.setFocusProxy(buttons[target]);
}

void TRadioGroup::ArrangeButtons()
{
    if (!WidgetOf(*this))
        return;
    RadioGroupWidget& widget = *WidgetOf(*this);
    const auto count = static_cast<int>(widget.Buttons.size());
    if (count == 0)
        return;
    // Equal rows between the caption and the bottom of the frame, set in
    // from the side edges; the spare pixels split above and below.
    const QRect contents = widget.contentsRect();
    const QRect area(ButtonInset, contents.top(), std::max(0, widget.width() - 2 * ButtonInset),
                     contents.height());
    const int rowHeight = area.height() / count;
    const int top = area.top() + (area.height() % count) / 2;
    for (int i = 0; i < count; ++i) {
        widget.Buttons[i]->setGeometry(area.left(), top + i * rowHeight, area.width(), rowHeight);
    }
}

void TRadioGroup::ButtonToggled(int index, bool checked)
{
    if (!checked || index == FItemIndex)
        return;
    FItemIndex = index;
    TabToButton();
    Click();
}

void TRadioGroup::CaptionChanged()
{
    if (RadioGroupWidget* widget = WidgetOf(*this))
        widget->setTitle(Detail::ToQString(Caption()));
    ArrangeButtons();
}

void TRadioGroup::FontChanged()
{
    TWinControl::FontChanged();
    ArrangeButtons();
}

void TRadioGroup::BoundsChanged()
{
    TWinControl::BoundsChanged();
    ArrangeButtons();
}

void TRadioGroup::Loaded()
{
    TWinControl::Loaded();
    ArrangeButtons();
    ClampItemIndex();
    CheckButton();
}

}  // namespace Platform
