#pragma once

// sRGB's transfer function, shared by the contrast, vision and perceptual
// conversions. Private to the unit.

#include <array>

namespace Colors {

// The linear light 0..1 of each 8-bit channel value, decoded with the
// 0.04045 threshold.
const std::array<double, 256>& ByteToLinear();

// Channel 0..255 to linear light, and back. Values beyond the range are
// extended as CSS does: the curve mirrored through 0, continued above 1.
double ChannelToLinear(double channel);
double LinearToChannel(double linear);

// Linear light clipped to 0..1, encoded as a channel 0..255.
double ClippedLinearToChannel(double linear);

}  // namespace Colors
