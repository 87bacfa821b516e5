/*
 * Checks where EvaluateCurve places its samples, its 100-point cap, and the prefix scans of
 * ArrayMax and ArrayMin, using the built-in data fitted without smoothing.
 */
#include "curveplot/curve.h"

#include <gtest/gtest.h>

#include "curveplot/data_set.h"
#include "curveplot/spline.h"

namespace curveplot {
namespace {

CurveBuffer BuiltInCurve() {
  DataSet data = BuiltInData();
  Coefficients k;
  // With smoothMode 0 the values M = 0, P = 0 and the tolerances do not affect the fit.
  ComputeCoefficients(9, data.dataX, data.dataY, 0, 0, 0, data.dataTol, k);
  return EvaluateCurve(9, data.dataX, k);
}

TEST(CurveplotCurve, TenPointsPerIntervalEndingOnEachDataPoint) {
  DataSet data = BuiltInData();
  CurveBuffer curve = BuiltInCurve();
  ASSERT_EQ(curve.curveCount, 80);
  EXPECT_NEAR(curve.curveX[1], 1.1, 1e-12);
  EXPECT_EQ(curve.curveX[80], 9.0);
  for (int i = 2; i <= 9; ++i) {
    // Sample 10·(i−1) is the tenth of interval i−1, so it lies on x[i] and the cubic there must
    // return y[i]. For i = 2 that is sample 10 at x = 2.
    EXPECT_NEAR(curve.curveX[10 * (i - 1)], i, 1e-12);
    EXPECT_NEAR(curve.curveY[10 * (i - 1)], data.dataY[i], 1e-12) << "point " << i;
  }
  // The lowest curve point is the first one, just above the first data value.
  EXPECT_EQ(ArrayMin(curve.curveY, 80), curve.curveY[1]);
  EXPECT_NEAR(curve.curveY[1], 1.053, 1e-3);
  EXPECT_EQ(ArrayMax(curve.curveY, 80), curve.curveY[80]);
}

TEST(CurveplotCurve, TheBufferStopsAtOneHundredPoints) {
  DataSet data;
  for (int i = 1; i <= 20; ++i) {
    data.dataX[i] = i;
  }
  // With zero coefficients only the x placement matters: 19 intervals are asked for, 10 fit, and
  // the last sample is x[11] = 11.
  CurveBuffer curve = EvaluateCurve(20, data.dataX, Coefficients{});
  EXPECT_EQ(curve.curveCount, 100);
  EXPECT_EQ(curve.curveX[100], 11.0);
}

TEST(CurveplotCurve, ArrayMaxAndMinStartFromTheFirstSlot) {
  RealArray v;
  const double values[] = {3, 7, -2, 7, -2, 5};
  for (int i = 1; i <= 6; ++i) {
    v[i] = values[i - 1];
  }
  struct {
    std::int16_t k;
    double max, min;
  } const cases[] = {{6, 7, -2}, {2, 7, 3}, {1, 3, 3}, {0, 3, 3}, {-5, 3, 3}, {100, 7, -2}};
  for (const auto& tc : cases) {
    EXPECT_EQ(ArrayMax(v, tc.k), tc.max) << "k " << tc.k;
    EXPECT_EQ(ArrayMin(v, tc.k), tc.min) << "k " << tc.k;
  }
}

}  // namespace
}  // namespace curveplot
