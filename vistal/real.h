// The viewer's number conventions: every real is an 80-bit long double, Round goes half to
// even, Trunc drops the fraction.
#pragma once

#include <cmath>
#include <cstdint>

namespace vistal {

// The viewer's real type (64-bit mantissa on x86-64).
using Real = long double;

// Nearest whole value, a tie going to the even neighbour (needs the default rounding mode).
inline Real Round(Real v) {
  return std::nearbyint(v);
}

// The value with its fraction dropped (toward zero).
inline Real Trunc(Real v) {
  return std::trunc(v);
}

// The value limited to the signed 16-bit range, then taken as a whole number.
inline std::int16_t ClampToInt16(Real v) {
  if (!(v >= -32768.0L)) {
    return v != v ? 0 : -32768;
  }
  if (v > 32767.0L) {
    return 32767;
  }
  return static_cast<std::int16_t>(v);
}

}  // namespace vistal
