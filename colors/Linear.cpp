#include "colors/Linear.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Colors {

namespace {

double Decode(double v)
{
    const double magnitude = std::fabs(v);
    if (magnitude <= 0.04045)
        return v / 12.92;
    return std::copysign(std::pow((magnitude + 0.055) / 1.055, 2.4), v);
}

double Encode(double v)
{
    const double magnitude = std::fabs(v);
    if (magnitude <= 0.0031308)
        return v * 12.92;
    return std::copysign(1.055 * std::pow(magnitude, 1 / 2.4) - 0.055, v);
}

}  // namespace

const std::array<double, 256>& ByteToLinear()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> values{};
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = Decode(static_cast<double>(i) / 255);
        return values;
    }();
    return table;
}

double ChannelToLinear(double channel) { return Decode(channel / 255); }

double LinearToChannel(double linear) { return 255 * Encode(linear); }

// NaN stays NaN through std::clamp; it packs as 0 like any NaN channel.
double ClippedLinearToChannel(double linear) { return 255 * Encode(std::clamp(linear, 0.0, 1.0)); }

}  // namespace Colors
