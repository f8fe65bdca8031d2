/*
 * Holds the values of a slider in the control and mirrors them into a QSlider, which may not exist
 * yet. Setters store first and pass the value on if there is a widget; CreateWidget copies the
 * stored values into a new one. The user's moves and calls from code meet in SetPosition, which
 * stores the value and runs OnChange, while signal blockers stop the slider from calling back as
 * it is being set.
 */
#include "platform/TrackBar.h"

#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

#include "platform/ControlImpl.h"

namespace Platform {

namespace {

const TEnumInfo& OrientationInfo()
{
    static const TEnumInfo info{{"trHorizontal", "trVertical"}};
    return info;
}
const TEnumInfo& TickStyleInfo()
{
    static const TEnumInfo info{{"tsNone", "tsAuto", "tsManual"}};
    return info;
}

// Null until the widget is made.
QSlider* SliderOf(const TTrackBar& bar) { return Detail::WidgetOf<QSlider>(bar); }

}  // namespace

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner, Detail::MakeWidgetLaterImpl())
{
    SetTabStop(true);
    WantWidget();
}

void TTrackBar::CreateWidget()
{
    Detail::MakeOwnWidget<QSlider>(
        Impl(), FOrientation == TTrackBarOrientation::trHorizontal ? Qt::Horizontal : Qt::Vertical);
    auto* slider = SliderOf(*this);
    // Our own setters block the slider's signals, so this is the user.
    QObject::connect(slider, &QSlider::valueChanged, [this](int value) { SetPosition(value); });
    // The signal is already connected, and setRange may move the slider. With Min 5 and Position 8
    // the new slider would go from 0 to 5 and overwrite the stored 8 before setValue reads it.
    const QSignalBlocker block(slider);
    SetTickStyle(FTickStyle);
    slider->setTickInterval(FTickInterval);
    slider->setRange(FMin, std::max(FMin, FMax));
    slider->setPageStep(FPageSize);
    slider->setSingleStep(FLineSize);
    slider->setValue(FPosition);
}

const TClassInfo& TTrackBar::StaticClass()
{
    using C = TTrackBar;
    static const TClassInfo info{
        "TTrackBar",
        &TWinControl::StaticClass(),
        Create<C>,
        {
            EnumProperty<C>("Orientation", &C::Orientation, &C::SetOrientation, OrientationInfo()),
            IntegerProperty<C>("Min", &C::Min, &C::SetMin),
            IntegerProperty<C>("Max", &C::Max, &C::SetMax),
            IntegerProperty<C>("PageSize", &C::PageSize, &C::SetPageSize),
            IntegerProperty<C>("LineSize", &C::LineSize, &C::SetLineSize),
            IntegerProperty<C>("Frequency", &C::Frequency, &C::SetFrequency),
            EnumProperty<C>("TickStyle", &C::TickStyle, &C::SetTickStyle, TickStyleInfo()),
            IntegerProperty<C>("Position", &C::Position, &C::SetPosition),
            EventProperty<C>("OnChange", &C::OnChange),
        }};
    return info;
}

void TTrackBar::SetMin(int32_t value)
{
    FMin = value;
    ApplyRange();
}

void TTrackBar::SetMax(int32_t value)
{
    FMax = value;
    ApplyRange();
}

void TTrackBar::SetPosition(int32_t value)
{
    // std::clamp needs an upper bound not below the lower one; Min 5 with Max 2 therefore allows
    // just 5. While loading, Min and Max may still be unread, so the value is kept raw.
    if (!Loading())
        value = std::clamp(value, FMin, std::max(FMin, FMax));
    if (value == FPosition)
        return;
    FPosition = value;
    if (QSlider* slider = SliderOf(*this)) {
        const QSignalBlocker block(slider);
        slider->setValue(value);
    }
    if (OnChange && CanFire())
        OnChange(this);
}

void TTrackBar::SetPageSize(int32_t value)
{
    FPageSize = value;
    if (QSlider* slider = SliderOf(*this))
        slider->setPageStep(value);
}

void TTrackBar::SetLineSize(int32_t value)
{
    FLineSize = value;
    if (QSlider* slider = SliderOf(*this))
        slider->setSingleStep(value);
}

void TTrackBar::SetFrequency(int32_t value)
{
    FFrequency = value;
    // FFrequency answers the getter, while FTickInterval stays 0 until this setter is called.
    FTickInterval = value;
    if (QSlider* slider = SliderOf(*this))
        slider->setTickInterval(value);
}

void TTrackBar::SetTickStyle(TTickStyle value)
{
    FTickStyle = value;
    // tsAuto and tsManual look the same here: both show ticks.
    if (QSlider* slider = SliderOf(*this))
        slider->setTickPosition(value == TTickStyle::tsNone ? QSlider::NoTicks
                                                            : QSlider::TicksBelow);
}

void TTrackBar::SetOrientation(TTrackBarOrientation value)
{
    FOrientation = value;
    if (QSlider* slider = SliderOf(*this))
        slider->setOrientation(value == TTrackBarOrientation::trHorizontal ? Qt::Horizontal
                                                                           : Qt::Vertical);
}

void TTrackBar::ApplyRange()
{
    if (Loading())
        return;
    QSlider* slider = SliderOf(*this);
    if (slider) {
        const QSignalBlocker block(slider);
        slider->setRange(FMin, std::max(FMin, FMax));
        slider->setPageStep(FPageSize);
        slider->setSingleStep(FLineSize);
    }
    // A narrowed range moves the position to its bound.
    SetPosition(FPosition);
    // SetPosition returns early when the position is unchanged, yet the slider may show another
    // value: if 50 was read while its range was 0 to 10, it stands at 10 and must be moved to 50
    // now.
    if (slider) {
        const QSignalBlocker block(slider);
        slider->setValue(FPosition);
    }
}

void TTrackBar::Loaded()
{
    // ApplyRange does nothing while Loading() holds, so it is called after the base's Loaded.
    TWinControl::Loaded();
    // Clamped without an event: nothing has been shown yet.
    FPosition = std::clamp(FPosition, FMin, std::max(FMin, FMax));
    ApplyRange();
}

}  // namespace Platform
