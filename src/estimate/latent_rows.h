// The rows of the latent matrix: the forward and the backward estimate and
// their mean, the Mood. Row 0 keeps the first dimension's Mood while the
// second is estimated.
#pragma once

namespace zlevo {

inline constexpr int FORWARD = 1;
inline constexpr int BACKWARD = 2;
inline constexpr int AVERAGE = 3;

}  // namespace zlevo
