/*
 * Turns the per-interval cubic coefficients into sampled curve points and finds the extremes used
 * for scaling. EvaluateCurve fills a buffer numbered from 1 with ten points per interval. ArrayMax
 * and ArrayMin scan a prefix of any RealArray, and the figure's scale applies them to the curve's
 * y values.
 */
#include "curveplot/curve.h"

#include <algorithm>

#include "curveplot/spline.h"

namespace curveplot {

CurveBuffer EvaluateCurve(int n, const RealArray& dataX, const Coefficients& k) {
  CurveBuffer curve;
  // The cap keeps point within 1..100. With n = 20, min(19, 10) gives 10 intervals, so the curve
  // ends on x[11]. With n < 2 there are no intervals and the count is 0.
  const int intervals = std::min(n - 1, RealArraySize / PointsPerInterval);
  int point = 1;
  for (int i = 1; i <= intervals; ++i) {
    double step = (dataX[i + 1] - dataX[i]) / PointsPerInterval;
    for (int j = 1; j <= PointsPerInterval; ++j) {
      // Since j starts at 1, x[i] itself is never sampled. For x from 1 to 2 the step is 0.1, and
      // the samples run 1.1 to 2.0, ending on x[i+1].
      curve.curveX[point] = j * step + dataX[i];
      double u = curve.curveX[point] - dataX[i];
      curve.curveY[point] =
          ((Power(1, u) * k.b[i] + k.a[i]) + Power(2, u) * k.c[i]) + Power(3, u) * k.d[i];
      point = point + 1;
    }
  }
  curve.curveCount = static_cast<std::int16_t>(point - 1);
  return curve;
}

double ArrayMax(RealArray a, std::int16_t k) {
  double result = a[1];
  // A k below 2 leaves the loop empty and returns a[1]; a k above 100 is clamped.
  for (int i = 2; i <= std::min<int>(k, RealArraySize); ++i) {
    if (a[i] > result) {
      result = a[i];
    }
  }
  return result;
}

double ArrayMin(RealArray a, std::int16_t k) {
  double result = a[1];
  for (int i = 2; i <= std::min<int>(k, RealArraySize); ++i) {
    if (a[i] < result) {
      result = a[i];
    }
  }
  return result;
}

}  // namespace curveplot
