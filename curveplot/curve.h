// The curve evaluated at ten evenly spaced points per interval.
#pragma once

#include <cstdint>

#include "curveplot/coefficients.h"
#include "curveplot/real_array.h"

namespace curveplot {

// Curve points per interval.
constexpr int PointsPerInterval = 10;

// The evaluated curve points (later their screen positions) and how many there are.
struct CurveBuffer {
  RealArray curveX;
  RealArray curveY;
  std::int16_t curveCount = 0;
};

// Evaluates the cubic pieces of intervals 1..n−1 at ten points each, from one step right of
// x[i] up to x[i+1]. The buffer holds 100 points: a longer curve stops after the tenth
// interval (the data of the program have nine points, 80 curve points).
CurveBuffer EvaluateCurve(int n, const RealArray& dataX, const Coefficients& k);

// The largest of a[1..k] (a[1] for k < 2).
double ArrayMax(RealArray a, std::int16_t k);

// The smallest of a[1..k] (a[1] for k < 2).
double ArrayMin(RealArray a, std::int16_t k);

}  // namespace curveplot
