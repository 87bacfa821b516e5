#include "curveplot/spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "curveplot/data_set.h"

namespace curveplot {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

using Curve = Coefficients;

// The coefficients of one computation, with a sentinel in every slot not written.
Curve Compute(const DataSet& data, std::int16_t smoothMode, std::int16_t M, double P) {
  Curve k;
  for (RealArray* r : {&k.a, &k.b, &k.c, &k.d}) {
    r->slots.fill(-999);
  }
  ComputeCoefficients(data.pointCount, data.dataX, data.dataY, smoothMode, M, P, data.dataTol, k);
  return k;
}

// Value and slope of piece i at distance u from its left point.
double ValueAt(const Curve& k, int i, double u) {
  return k.a[i] + k.b[i] * u + k.c[i] * u * u + k.d[i] * u * u * u;
}
double SlopeAt(const Curve& k, int i, double u) {
  return k.b[i] + 2 * k.c[i] * u + 3 * k.d[i] * u * u;
}

TEST(CurveplotSpline, TangentsOfTheBuiltInData) {
  DataSet data = BuiltInData();
  Curve k = Compute(data, 0, 0, 0);
  const double tangents[] = {0.5, 1.1, 0.8, 0.8, 1.2, 1.2, 1.2, 0.9};
  for (int i = 1; i <= 8; ++i) {
    EXPECT_NEAR(k.b[i], tangents[i - 1], 1e-12) << "point " << i;
  }
  // Point 5 has equal slopes on each side: the right-hand pair decides, exactly.
  EXPECT_EQ(k.b[5], (1.2000000000000002 + 1.2000000000000002) * 0.5);
  EXPECT_NEAR(SlopeAt(k, 8, 1), 1.5, 1e-12);
  // Only the slots of the eight intervals are written.
  EXPECT_EQ(k.a[9], -999);
  EXPECT_EQ(k.d[9], -999);
}

// The equal-slopes rule needs exact equality on both sides: slopes 1, 1, 3, 3 take the
// right-hand pair (3); slopes that differ by a hair on both sides weigh the inner slopes
// evenly (about 2).
TEST(CurveplotSpline, TangentRuleTestsSlopesForExactEquality) {
  const double hair = std::ldexp(1.0, -30);
  struct {
    double y[5];
    double tangent;
  } const cases[] = {{{0, 1, 2, 5, 8}, 3}, {{0, 1, 2 + hair, 5 + hair, 8 + 2 * hair}, 2}};
  for (const auto& tc : cases) {
    DataSet data;
    data.pointCount = 5;
    for (int i = 1; i <= 5; ++i) {
      data.dataX[i] = i;
      data.dataY[i] = tc.y[i - 1];
    }
    Curve k = Compute(data, 0, 0, 0);
    EXPECT_NEAR(k.b[3], tc.tangent, 1e-6) << "y3 " << tc.y[2];
  }
}

TEST(CurveplotSpline, ExtendEndsExtrapolatesTwoPointsAtEachEnd) {
  DataSet data = BuiltInData();
  RealArray s;
  ExtendEnds(9, data.dataX, data.dataY, s);
  const double xs[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  const double ys[] = {1.2, 0.8, 1.0, 1.8, 3.2, 4.0, 4.8, 6.0, 7.2, 7.8, 9.0, 10.8, 13.2};
  for (int i = 1; i <= 13; ++i) {
    EXPECT_EQ(data.dataX[i], xs[i - 1]) << "slot " << i;
    EXPECT_NEAR(data.dataY[i], ys[i - 1], 1e-12) << "slot " << i;
  }
  const double slopes[] = {-0.4, 0.2, 0.8, 1.4, 0.8, 0.8, 1.2, 1.2, 0.6, 1.2, 1.8, 2.4};
  for (int j = 1; j <= 12; ++j) {
    EXPECT_NEAR(s[j], slopes[j - 1], 1e-12) << "slope " << j;
  }
}

struct SmoothCase {
  std::int16_t M;
  double P;
  std::vector<double> expected;
};

TEST(CurveplotSpline, SmoothedValuesAndTheCurveThroughThem) {
  const SmoothCase cases[] = {
      {3, 1, {1, 31.0 / 15, 3, 4, 224.0 / 45, 6, 7, 121.0 / 15, 9}},
      {5, 2, {1, 571.0 / 245, 2627.0 / 825, 4, 274.0 / 55, 6, 5927.0 / 825, 2041.0 / 245, 9}},
  };
  DataSet data = BuiltInData();
  for (const SmoothCase& sc : cases) {
    RealArray ys = SmoothValues(9, data.dataX, data.dataY, sc.M, sc.P, data.dataTol);
    Curve k = Compute(data, 1, sc.M, sc.P);
    for (int i = 1; i <= 9; ++i) {
      EXPECT_NEAR(ys[i], sc.expected[i - 1], 1e-12) << "M " << sc.M << " point " << i;
    }
    for (int i : {1, 4, 6, 9}) {
      EXPECT_EQ(ys[i], data.dataY[i]) << "held point " << i;
    }
    // Each piece starts and ends on the smoothed values.
    for (int i = 1; i <= 8; ++i) {
      EXPECT_EQ(k.a[i], ys[i]);
      EXPECT_NEAR(ValueAt(k, i, 1), ys[i + 1], 1e-12) << "M " << sc.M << " piece " << i;
    }
  }
}

// A positive tolerance pulls a smoothed value back to the edge of its band from either side
// and leaves a value inside the band (P = 1, M = 3: 31/15, 3 and 224/45 unbanded).
TEST(CurveplotSpline, ToleranceBandHoldsSmoothedValuesNearTheData) {
  DataSet data = BuiltInData();
  data.dataTol[2] = 0.1;  // 1.8: smoothed above the band
  data.dataTol[3] = 0.1;  // 3.2: smoothed below the band
  data.dataTol[5] = 0.5;  // 4.8: smoothed within the band
  RealArray ys = SmoothValues(9, data.dataX, data.dataY, 3, 1, data.dataTol);
  EXPECT_NEAR(ys[2], 1.9, 1e-12);
  EXPECT_NEAR(ys[3], 3.1, 1e-12);
  EXPECT_NEAR(ys[5], 224.0 / 45, 1e-12);
  EXPECT_NEAR(ys[8], 121.0 / 15, 1e-12);
}

TEST(CurveplotSpline, EachPieceMeetsBothDataValues) {
  DataSet data = BuiltInData();
  Curve k = Compute(data, 0, 0, 0);
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(ValueAt(k, i, 0), data.dataY[i]);
    EXPECT_NEAR(ValueAt(k, i, 1), data.dataY[i + 1], 1e-12) << "piece " << i;
    if (i < 8) {
      EXPECT_NEAR(SlopeAt(k, i, 1), k.b[i + 1], 1e-12) << "piece " << i;
    }
  }
}

// A window of width 0, and (chosen) a negative width, hold each point alone: the curve is the
// one without smoothing, never 0 / 0. Any smoothing mode other than 1 smooths nothing.
TEST(CurveplotSpline, WindowsOfNoWidthAndOtherModesLeaveTheCurve) {
  DataSet data = BuiltInData();
  Curve plain = Compute(data, 0, 0, 0);
  struct {
    std::int16_t mode, M;
    double P;
  } const cases[] = {{1, 0, 1}, {1, -3, 1}, {1, -32768, 2}, {2, 3, 1}, {-1, 5, 2}};
  for (const auto& tc : cases) {
    Curve k = Compute(data, tc.mode, tc.M, tc.P);
    for (int i = 1; i <= 8; ++i) {
      EXPECT_EQ(k.a[i], plain.a[i]) << "mode " << tc.mode << " M " << tc.M;
      EXPECT_EQ(k.b[i], plain.b[i]) << "mode " << tc.mode << " M " << tc.M;
      EXPECT_EQ(k.c[i], plain.c[i]);
      EXPECT_EQ(k.d[i], plain.d[i]);
    }
  }
}

// Answers far outside the prompted ranges still give a curve of finite numbers.
TEST(CurveplotSpline, ExtremeWeightingGivesFiniteCoefficients) {
  struct {
    std::int16_t M;
    double P;
  } const cases[] = {{3, 1e300}, {3, Inf},   {3, -1e300},    {3, -Inf}, {3, 0},
                     {5, -1},    {32767, 1}, {32767, 1e300}, {1, 0.5}};
  DataSet data = BuiltInData();
  for (const auto& tc : cases) {
    Curve k = Compute(data, 1, tc.M, tc.P);
    for (int i = 1; i <= 8; ++i) {
      for (double v : {k.a[i], k.b[i], k.c[i], k.d[i]}) {
        ASSERT_TRUE(std::isfinite(v)) << "M " << tc.M << " P " << tc.P << " piece " << i;
      }
    }
    for (int i : {1, 4, 6}) {
      EXPECT_EQ(k.a[i], data.dataY[i]) << "held point " << i;
    }
  }
  // A power that overflows weighs the far points 0: with a huge P the neighbours within
  // the window count fully, beyond it not at all.
  RealArray ys = SmoothValues(9, data.dataX, data.dataY, 3, 1e300, data.dataTol);
  EXPECT_NEAR(ys[2], (1.0 + 1.8 + 3.2 + 0.8 + 4.0) / 5, 1e-12);
}

TEST(CurveplotSpline, PowerCases) {
  struct {
    double e, b, expected;
  } const cases[] = {
      {0, 0, 0},
      {-1, 0, 0},
      {2.5, 0, 0},
      {3, -2, -8},
      {2, -2, 4},
      {0, -2, 1},
      {-1, -2, -0.5},
      {2, 3, 9},
      {0.5, 4, 2},
      {-2, 2, 0.25},
      {1e6, 2, Inf},
      {-1e6, 2, 0},
      // No real value: chosen to answer 0, like a zero base.
      {0.5, -4, 0},
      {Inf, -2, 0},
  };
  for (const auto& tc : cases) {
    double r = Power(tc.e, tc.b);
    if (std::isinf(tc.expected)) {
      EXPECT_EQ(r, tc.expected) << tc.e << ", " << tc.b;
    } else {
      EXPECT_NEAR(r, tc.expected, 1e-12) << tc.e << ", " << tc.b;
    }
  }
}

TEST(CurveplotSpline, TooFewOrTooManyPointsWriteNothing) {
  DataSet data = BuiltInData();
  for (int n : {2, 97}) {
    data.pointCount = static_cast<std::int16_t>(n);
    Curve k = Compute(data, 1, 3, 1);
    EXPECT_EQ(k.a[1], -999);
    EXPECT_EQ(k.d[1], -999);
  }
}

}  // namespace
}  // namespace curveplot
