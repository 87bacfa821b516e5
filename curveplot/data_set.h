// The nine data points the plotter draws its curve through.
#pragma once

#include <cstdint>

#include "curveplot/real_array.h"

namespace curveplot {

// Data points with their smoothing tolerances (< 0: free; >= 0: allowed distance).
struct DataSet {
  std::int16_t pointCount = 0;
  RealArray dataX;
  RealArray dataY;
  RealArray dataTol;
};

// The built-in data: x = 1..9, points 1, 4, 6 and 9 held exactly under smoothing.
DataSet BuiltInData();

}  // namespace curveplot
