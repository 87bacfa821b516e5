// The one array type of the curve plotter: 100 reals numbered from 1.
#pragma once

#include <array>

namespace curveplot {

// Number of slots in a RealArray.
constexpr int RealArraySize = 100;

// 100 reals indexed 1 to 100 (data, tolerances, coefficients, working arrays, curve buffer).
struct RealArray {
  std::array<double, RealArraySize> slots{};

  // Slot i, 1 <= i <= 100.
  double& operator[](int i) { return slots[static_cast<std::size_t>(i - 1)]; }
  double operator[](int i) const { return slots[static_cast<std::size_t>(i - 1)]; }
};

}  // namespace curveplot
