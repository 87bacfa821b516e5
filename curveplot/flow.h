// The curve plotter's dialogue and passes: data set, questions, graphics set-up, repeat.
#pragma once

#include <cstdint>
#include <string_view>

#include "curveplot/coefficients.h"
#include "curveplot/real_array.h"
#include "platform/graph/graph.h"

namespace curveplot {

// The program state, kept for the whole run by RunCurvePlot and handed to each pass.
struct PlotterState {
  std::int16_t pointCount = 0;  // number of data points
  RealArray dataX;              // x of the data points
  RealArray dataY;              // y of the data points
  RealArray dataTol;            // smoothing tolerance: < 0 free, >= 0 the allowed distance
  std::int16_t smoothMode = 0;  // 1: smooth before fitting; anything else: plain curve
  double P = 0;                 // exponent of the weighting curve
  std::int16_t M = 0;           // width of the weighting window in mean point spacings
  Coefficients coefficients;    // cubic coefficients of intervals 1..n-1
};

// Writes the nine built-in data points with their tolerances into the state.
void LoadDataSet(PlotterState& state);

// Asks whether to smooth and, if so, for P and M.
void AskQuestions(PlotterState& state);

// How a driver built into the program is registered (the graphics layer's, or a test's).
using DriverRegistration = int (*)(graph::BuiltinDriver);

// Registers the five built-in display drivers in their fixed order, stopping at the first
// failure: the display name of the driver that failed, or empty when all five succeeded.
std::string_view RegisterDrivers(DriverRegistration registerDriver = graph::RegisterBGIdriver);

// Reports a display driver that could not be registered; the exit code to end with (1).
int ReportMissingDriver(std::string_view name);

// One pass: data, questions, computation, graphics, plot. 0 when the plot was shown and
// closed, or the exit code to end the program with.
int RunPass(PlotterState& state);

// The whole program: passes until the user answers N to the repeat question. The exit code.
int RunCurvePlot();

}  // namespace curveplot
