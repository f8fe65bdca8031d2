#include "platform/UpDown.h"

#include <QResizeEvent>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

#include "platform/ControlImpl.h"
#include "platform/Edit.h"
#include "rtl/Text.h"

namespace Platform {

namespace {

const TEnumInfo& OrientationInfo()
{
    static const TEnumInfo info{{"udHorizontal", "udVertical"}};
    return info;
}

int32_t Int16(int32_t value) { return std::clamp<int32_t>(value, INT16_MIN, INT16_MAX); }

// Two arrow buttons sharing the widget, upper and lower half.
class UpDownWidget : public QWidget {
public:
    explicit UpDownWidget(QWidget* parent = nullptr) : QWidget(parent)
    {
        for (QToolButton* b : {&FUp, &FDown}) {
            b->setAutoRepeat(true);
            b->setFocusPolicy(Qt::NoFocus);
        }
        FUp.setArrowType(Qt::UpArrow);
        FDown.setArrowType(Qt::DownArrow);
        QObject::connect(&FUp, &QToolButton::clicked, [this] { Step(TUDBtnType::btNext); });
        QObject::connect(&FDown, &QToolButton::clicked, [this] { Step(TUDBtnType::btPrev); });
    }
    QToolButton& Up() { return FUp; }
    QToolButton& Down() { return FDown; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        const int half = height() / 2;
        FUp.setGeometry(0, 0, width(), half);
        FDown.setGeometry(0, half, width(), height() - half);
    }

private:
    void Step(TUDBtnType button)
    {
        if (auto* upDown = static_cast<TUpDown*>(Detail::ControlImpl::ControlOf(this)))
            upDown->Step(button);
    }
    // Made inside this widget: moving a widget in costs more than making it.
    QToolButton FUp{this};
    QToolButton FDown{this};
};

}  // namespace

TUpDown::TUpDown(TComponent* AOwner) : TWinControl(AOwner, Detail::MakeImpl<UpDownWidget>())
{
    Impl().Widget()->setFocusPolicy(Qt::NoFocus);
}

TUpDown::~TUpDown()
{
    BeginDestroy();
    if (FAssociate)
        FAssociate->FUpDown = nullptr;
}

const TClassInfo& TUpDown::StaticClass()
{
    using C = TUpDown;
    static const TClassInfo info{
        "TUpDown",
        &TWinControl::StaticClass(),
        Create<C>,
        {
            ComponentProperty<C, TEdit>("Associate", &C::Associate, &C::SetAssociate),
            IntegerProperty<C>("Min", &C::Min, &C::SetMin),
            IntegerProperty<C>("Max", &C::Max, &C::SetMax),
            IntegerProperty<C>("Increment", &C::Increment, &C::SetIncrement),
            IntegerProperty<C>("Position", &C::Position, &C::SetPosition),
            BooleanProperty<C>("Wrap", &C::Wrap, &C::SetWrap),
            BooleanProperty<C>("ArrowKeys", &C::ArrowKeys, &C::SetArrowKeys),
            EnumProperty<C>("Orientation", &C::Orientation, &C::SetOrientation, OrientationInfo()),
            EventProperty<C>("OnChanging", &C::OnChanging),
            EventProperty<C>("OnClick", &C::OnClick),
        }};
    return info;
}

void TUpDown::SetMin(int32_t value)
{
    FMin = Int16(value);
    if (!Loading())
        SetPosition(FPosition);
}

void TUpDown::SetMax(int32_t value)
{
    FMax = Int16(value);
    if (!Loading())
        SetPosition(FPosition);
}

void TUpDown::SetPosition(int32_t value)
{
    FPosition = Loading() ? Int16(value) : std::clamp(Int16(value), FMin, std::max(FMin, FMax));
    if (!Loading())
        ShowInEdit();
}

void TUpDown::SetAssociate(TEdit* value)
{
    if (value == FAssociate)
        return;
    if (FAssociate)
        FAssociate->FUpDown = nullptr;
    if (value && value->FUpDown)
        value->FUpDown->FAssociate = nullptr;
    FAssociate = value;
    if (value)
        value->FUpDown = this;
    if (!Loading())
        ShowInEdit();
}

void TUpDown::Step(TUDBtnType button)
{
    if (!CanFire() || !Enabled())
        return;
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow);
    if (!allow)
        return;
    const int32_t high = std::max(FMin, FMax);
    // In 64 bits: neither the sum nor the negated Increment can overflow.
    const int64_t increment = FIncrement;
    int64_t next = FPosition + (button == TUDBtnType::btNext ? increment : -increment);
    if (next > high)
        next = FWrap ? FMin : high;
    if (next < FMin)
        next = FWrap ? high : FMin;
    SetPosition(static_cast<int32_t>(next));
    if (OnClick && CanFire())
        OnClick(this, button);
}

void TUpDown::ShowInEdit()
{
    if (FAssociate)
        FAssociate->SetText(Rtl::IntToStr(FPosition));
}

void TUpDown::Loaded()
{
    TWinControl::Loaded();
    FPosition = std::clamp(FPosition, FMin, std::max(FMin, FMax));
    ShowInEdit();
}

}  // namespace Platform
