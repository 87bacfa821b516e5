// The curve plot on the graphics screen.
#pragma once

#include "curveplot/coefficients.h"
#include "curveplot/figure.h"
#include "curveplot/real_array.h"

namespace curveplot {

// Draws the figure with the graphics defaults: lead-in line, curve segments, circles.
void DrawFigure(const Figure& figure);

// Evaluates, scales and draws the curve and its data points on the open graphics screen,
// waits for a key and closes the graphics screen.
void PlotCurve(int n, const RealArray& dataX, const RealArray& dataY, const Coefficients& k);

}  // namespace curveplot
