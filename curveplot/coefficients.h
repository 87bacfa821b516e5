// The curve's coefficients: one cubic piece per interval between neighbouring data points.
#pragma once

#include "curveplot/real_array.h"

namespace curveplot {

// The cubic pieces of intervals 1..n−1: on interval i the curve is
// a[i] + b[i]·u + c[i]·u² + d[i]·u³ with u = x − x[i].
struct Coefficients {
  RealArray a;
  RealArray b;
  RealArray c;
  RealArray d;
};

}  // namespace curveplot
