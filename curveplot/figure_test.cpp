#include "curveplot/figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "curveplot/data_set.h"
#include "curveplot/spline.h"

namespace curveplot {
namespace {

Figure LayOut(const DataSet& data, std::int16_t smoothMode, std::int16_t M, double P) {
  Coefficients k;
  ComputeCoefficients(data.pointCount, data.dataX, data.dataY, smoothMode, M, P, data.dataTol, k);
  return LayoutFigure(data.pointCount, data.dataX, data.dataY, k);
}

// Row of the curve at data point i (i >= 2): the tenth point of interval i-1.
int CurveRowAt(const Figure& f, int i) {
  int k = 10 * (i - 1);
  return k <= f.segmentCount ? f.segments[static_cast<std::size_t>(k - 1)].y1
                             : f.segments[static_cast<std::size_t>(k - 2)].y2;
}

TEST(CurveplotFigure, BuiltInDataWithoutSmoothing) {
  Figure f = LayOut(BuiltInData(), 0, 0, 0);
  ASSERT_EQ(f.segmentCount, 79);  // 80 curve points
  EXPECT_EQ(f.segments[0].x1, 23);
  ASSERT_TRUE(f.hasLeadIn);
  EXPECT_EQ(f.leadIn.x1, 0);
  EXPECT_EQ(f.leadIn.x2, 23);
  EXPECT_EQ(f.leadIn.y1, 191);
  EXPECT_EQ(f.leadIn.y2, 191);
  ASSERT_EQ(f.markCount, 9);
  const int rows[] = {191, 173, 141, 123, 105, 77, 50, 37, 10};
  for (int i = 1; i <= 9; ++i) {
    const Mark& m = f.marks[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(m.x, 20 + 35 * (i - 1)) << "circle " << i;
    EXPECT_NEAR(m.y, rows[i - 1], 1) << "circle " << i;
    EXPECT_EQ(m.radius, 4);
    if (i >= 2) {
      EXPECT_NEAR(m.y, CurveRowAt(f, i), 1) << "circle " << i << " on the curve";
    }
  }
  // The segments chain the curve points.
  for (int k = 1; k < f.segmentCount; ++k) {
    EXPECT_EQ(f.segments[static_cast<std::size_t>(k)].x1,
              f.segments[static_cast<std::size_t>(k - 1)].x2);
  }
  EXPECT_EQ(f.segments[78].x2, 300);
  EXPECT_EQ(f.segments[78].y2, 10);
}

// With P = 1 and M = 3 the circles show how far the smoothing moved the free points.
TEST(CurveplotFigure, SmoothedCurvePassesBesideTheFreePoints) {
  Figure f = LayOut(BuiltInData(), 1, 3, 1);
  ASSERT_EQ(f.markCount, 9);
  EXPECT_EQ(f.marks[0].y, f.leadIn.y1);
  for (int i : {2, 5, 8}) {
    EXPECT_GT(f.marks[static_cast<std::size_t>(i - 1)].y, CurveRowAt(f, i) + 2) << "below " << i;
  }
  for (int i : {3, 7}) {
    EXPECT_LT(f.marks[static_cast<std::size_t>(i - 1)].y, CurveRowAt(f, i) - 2) << "above " << i;
  }
  for (int i : {4, 6, 9}) {
    EXPECT_NEAR(f.marks[static_cast<std::size_t>(i - 1)].y, CurveRowAt(f, i), 1) << "on " << i;
  }
}

TEST(CurveplotFigure, PixelsTruncateTowardZeroWithinSixteenBits) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct {
    double value;
    int expected;  // -99999: not drawn
  } const cases[] = {{23.5, 23},       {190.999, 190}, {-0.5, 0},        {-1.7, -1},
                     {32767.9, 32767}, {1e10, 32767},  {-1e300, -32768}, {nan, -99999},
                     {inf, -99999},    {-inf, -99999}};
  for (const auto& tc : cases) {
    auto pixel = PixelOf(tc.value);
    if (tc.expected == -99999) {
      EXPECT_FALSE(pixel.has_value()) << tc.value;
    } else {
      ASSERT_TRUE(pixel.has_value()) << tc.value;
      EXPECT_EQ(*pixel, tc.expected) << tc.value;
    }
  }
}

// A flat curve has no y range to divide by: it is drawn across the middle of the window.
TEST(CurveplotFigure, FlatCurveRunsAcrossTheMiddleRow) {
  DataSet data = BuiltInData();
  for (int i = 1; i <= 9; ++i) {
    data.dataY[i] = 5;
  }
  Figure f = LayOut(data, 0, 0, 0);
  ASSERT_EQ(f.segmentCount, 79);
  for (int k = 0; k < f.segmentCount; ++k) {
    EXPECT_EQ(f.segments[static_cast<std::size_t>(k)].y1, 100);
    EXPECT_EQ(f.segments[static_cast<std::size_t>(k)].y2, 100);
  }
  ASSERT_EQ(f.markCount, 9);
  EXPECT_EQ(f.marks[8].x, 300);
  EXPECT_EQ(f.marks[8].y, 100);
  EXPECT_EQ(f.leadIn.y1, 100);
}

// A zero x range cannot be divided by either: a unit range is taken, so the data points all
// sit on the first column; curve points that are not numbers are left out.
TEST(CurveplotFigure, ZeroXRangeDrawsNothingUndefined) {
  CurveBuffer curve;
  curve.curveCount = 2;
  curve.curveX[1] = 4;
  curve.curveX[2] = 4;
  curve.curveY[1] = 1;
  curve.curveY[2] = 3;
  PlotScale scale = ScaleFor(curve, 4);
  EXPECT_EQ(scale.xFactor, 280);
  EXPECT_EQ(ColumnOf(scale, 4), 20);
  EXPECT_EQ(RowOf(scale, 3), 10);

  DataSet data = BuiltInData();
  for (int i = 1; i <= 9; ++i) {
    data.dataX[i] = 2;
  }
  Figure f = LayOut(data, 1, 3, 1);
  EXPECT_EQ(f.segmentCount, 0);
  EXPECT_FALSE(f.hasLeadIn);
}

}  // namespace
}  // namespace curveplot
