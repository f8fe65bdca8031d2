#pragma once

#include <cstdint>

#include "platform/WinControl.h"

namespace Platform {

enum class TTrackBarOrientation : uint8_t { trHorizontal, trVertical };
enum class TTickStyle : uint8_t { tsNone, tsAuto, tsManual };

// A slider holding an integer Position within Min..Max.
//
// SetPosition stores the value clamped to Min..Max and runs OnChange at
// once, and only when the stored position actually changed. A user's drag,
// click or key runs the same path. While a description is read the values
// are kept as given and clamped once it is done.
class VANTIX_API TTrackBar : public TWinControl {
public:
    explicit TTrackBar(TComponent* AOwner);
    VANTIX_CLASS_INFO

    int32_t Min() const { return FMin; }
    void SetMin(int32_t value);
    int32_t Max() const { return FMax; }
    void SetMax(int32_t value);
    int32_t Position() const { return FPosition; }
    void SetPosition(int32_t value);
    int32_t PageSize() const { return FPageSize; }
    void SetPageSize(int32_t value);
    int32_t LineSize() const { return FLineSize; }
    void SetLineSize(int32_t value);
    int32_t Frequency() const { return FFrequency; }
    void SetFrequency(int32_t value);
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle value);
    TTrackBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TTrackBarOrientation value);

    TNotifyEvent OnChange;

protected:
    void Loaded() override;
    void CreateWidget() override;

private:
    void ApplyRange();

    int32_t FMin = 0;
    int32_t FMax = 10;
    int32_t FPosition = 0;
    int32_t FPageSize = 2;
    int32_t FLineSize = 1;
    int32_t FFrequency = 1;
    // What the slider is told: Qt's own spacing until a frequency is set.
    int32_t FTickInterval = 0;
    TTickStyle FTickStyle = TTickStyle::tsAuto;
    TTrackBarOrientation FOrientation = TTrackBarOrientation::trHorizontal;
};

}  // namespace Platform
