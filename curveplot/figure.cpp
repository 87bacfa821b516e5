#include "curveplot/figure.h"

#include <algorithm>
#include <cmath>

namespace curveplot {

namespace {

// Window of the plot: the first data point's column, the width, the bottom row, the height.
constexpr double LeftColumn = 20;
constexpr double Width = 280;
constexpr double BottomRow = 190;
constexpr double Height = 180;

bool Divisible(double range) {
  return std::isfinite(range) && range != 0;
}

}  // namespace

PlotScale ScaleFor(const CurveBuffer& curve, double firstDataX) {
  double xRange = curve.curveX[std::max<int>(curve.curveCount, 1)] - firstDataX;
  double yMax = ArrayMax(curve.curveY, curve.curveCount);
  double yMin = ArrayMin(curve.curveY, curve.curveCount);
  double yRange = yMax - yMin;
  // Chosen for the ranges that cannot be divided by: one unit instead, a flat curve centred.
  if (!Divisible(xRange)) {
    xRange = 1;
  }
  if (!Divisible(yRange)) {
    yMin = yMin - 0.5;
    yRange = 1;
  }
  PlotScale scale;
  scale.xOrigin = firstDataX;
  scale.xFactor = Width / xRange;
  scale.yMin = yMin;
  scale.yFactor = Height / yRange;
  return scale;
}

double ColumnOf(const PlotScale& scale, double x) {
  return (x - scale.xOrigin) * scale.xFactor + LeftColumn;
}

double RowOf(const PlotScale& scale, double y) {
  return BottomRow - (y - scale.yMin) * scale.yFactor;
}

void ScaleCurve(CurveBuffer& curve, const PlotScale& scale) {
  for (int k = 1; k <= curve.curveCount; ++k) {
    curve.curveX[k] = ColumnOf(scale, curve.curveX[k]);
    curve.curveY[k] = RowOf(scale, curve.curveY[k]);
  }
}

std::optional<std::int16_t> PixelOf(double value) {
  if (!std::isfinite(value)) {
    return std::nullopt;
  }
  double whole = std::trunc(value);
  whole = std::clamp(whole, -32768.0, 32767.0);
  return static_cast<std::int16_t>(whole);
}

namespace {

// The curve points as pixels, pair by pair; a pair with a point that cannot be drawn is left.
void AddSegments(const CurveBuffer& curve, Figure& figure) {
  for (int k = 1; k <= curve.curveCount - 1; ++k) {
    auto x1 = PixelOf(curve.curveX[k]);
    auto y1 = PixelOf(curve.curveY[k]);
    auto x2 = PixelOf(curve.curveX[k + 1]);
    auto y2 = PixelOf(curve.curveY[k + 1]);
    if (x1 && y1 && x2 && y2) {
      figure.segments[static_cast<std::size_t>(figure.segmentCount++)] = {*x1, *y1, *x2, *y2};
    }
  }
}

// A circle on each data point, scaled like the curve.
void AddMarks(int n, const RealArray& dataX, const RealArray& dataY, const PlotScale& scale,
              Figure& figure) {
  for (int i = 1; i <= std::min(n, RealArraySize); ++i) {
    auto x = PixelOf(ColumnOf(scale, dataX[i]));
    auto y = PixelOf(RowOf(scale, dataY[i]));
    if (x && y) {
      figure.marks[static_cast<std::size_t>(figure.markCount++)] = {*x, *y, MarkRadius};
    }
  }
}

}  // namespace

Figure LayoutFigure(int n, const RealArray& dataX, const RealArray& dataY, const Coefficients& k) {
  Figure figure;
  if (n < 2) {
    return figure;
  }
  CurveBuffer curve = EvaluateCurve(n, dataX, k);
  PlotScale scale = ScaleFor(curve, dataX[1]);
  ScaleCurve(curve, scale);
  // The lead-in line runs on the first data point's row from the left edge to the curve.
  auto row = PixelOf(RowOf(scale, dataY[1]));
  auto end = PixelOf(curve.curveX[1]);
  if (row && end) {
    figure.hasLeadIn = true;
    figure.leadIn = {0, *row, *end, *row};
  }
  AddSegments(curve, figure);
  AddMarks(n, dataX, dataY, scale, figure);
  return figure;
}

}  // namespace curveplot
