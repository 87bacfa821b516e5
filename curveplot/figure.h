// The plot laid out in pixels: the curve scaled into the fixed screen window (columns 20 to
// 300, rows 190 up to 10), the lead-in line, the curve segments and the data-point circles.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "curveplot/coefficients.h"
#include "curveplot/curve.h"
#include "curveplot/real_array.h"

namespace curveplot {

// Radius of the circles that mark the data points.
constexpr int MarkRadius = 4;

// From curve values to screen positions: column = (x − xOrigin)·xFactor + 20,
// row = 190 − (y − yMin)·yFactor.
struct PlotScale {
  double xOrigin = 0;
  double xFactor = 0;
  double yMin = 0;
  double yFactor = 0;
};

// The scale that puts the curve's x range onto 280 columns and its y range onto 180 rows.
// A zero (or not finite) range cannot be divided by: a zero x range is taken as 1, and a
// flat curve is drawn across the middle of the window (row 100) with a unit y range.
PlotScale ScaleFor(const CurveBuffer& curve, double firstDataX);

// Screen column and row of a value, unrounded.
double ColumnOf(const PlotScale& scale, double x);
double RowOf(const PlotScale& scale, double y);

// Turns the curve points into their screen positions, in place.
void ScaleCurve(CurveBuffer& curve, const PlotScale& scale);

// A screen position truncated toward zero and held to the 16-bit coordinate range; nothing
// for NaN or an infinite value (such a point is not drawn).
std::optional<std::int16_t> PixelOf(double value);

// A straight line between two pixels.
struct Segment {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
};

// A circle outline.
struct Mark {
  int x = 0;
  int y = 0;
  int radius = 0;
};

// Everything the plot draws, in drawing order: the lead-in line, the curve, the circles.
struct Figure {
  bool hasLeadIn = false;
  Segment leadIn;
  std::array<Segment, RealArraySize> segments{};
  int segmentCount = 0;
  std::array<Mark, RealArraySize> marks{};
  int markCount = 0;
};

// Evaluates, scales and lays out the curve of the n data points with their coefficients.
Figure LayoutFigure(int n, const RealArray& dataX, const RealArray& dataY, const Coefficients& k);

// The same with the four coefficient arrays apart, for callers not yet moved to the record.
inline Figure LayoutFigure(int n, const RealArray& dataX, const RealArray& dataY,
                           const RealArray& a, const RealArray& b, const RealArray& c,
                           const RealArray& d) {
  return LayoutFigure(n, dataX, dataY, Coefficients{a, b, c, d});
}

}  // namespace curveplot
