#include "curveplot/flow.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "curveplot/data_set.h"
#include "curveplot/plot.h"
#include "curveplot/spline.h"
#include "platform/console/console.h"
#include "platform/dos/numbers.h"
#include "platform/dos/text.h"

namespace curveplot {

namespace {

// A real answer as a double; a value beyond the double range becomes infinite (the weights
// then fall to 0 or 1, see the smoothing) instead of an undefined conversion.
double RealAnswer() {
  long double value = dos::ReadReal();
  constexpr long double Largest = std::numeric_limits<double>::max();
  if (std::fabs(value) > Largest) {
    return value > 0 ? std::numeric_limits<double>::infinity()
                     : -std::numeric_limits<double>::infinity();
  }
  return static_cast<double>(value);
}

// A whole answer keeps its low 16 bits, as the prompts' variables are 16-bit.
std::int16_t WholeAnswer() {
  return static_cast<std::int16_t>(dos::ReadWhole());
}

// The built-in drivers in registration order with their display names.
struct DriverEntry {
  graph::BuiltinDriver driver;
  std::string_view name;
};
constexpr std::array<DriverEntry, 5> Drivers = {{
    {graph::BuiltinDriver::CGA, "CGA"},
    {graph::BuiltinDriver::EGAVGA, "EGA/VGA"},
    {graph::BuiltinDriver::Herc, "Herc"},
    {graph::BuiltinDriver::ATT, "AT&T"},
    {graph::BuiltinDriver::PC3270, "PC 3270"},
}};

// Registers the drivers and opens the graphics screen; 0, or the exit code to end with.
int OpenGraphics() {
  // Text written while graphics is shown, and after it, always goes through the console
  // layer, which never writes to video memory directly: there is no output to switch over.
  std::string_view missing = RegisterDrivers();
  if (!missing.empty()) {
    return ReportMissingDriver(missing);
  }
  int driver = graph::Detect;
  int mode = 0;
  graph::InitGraph(driver, mode, "");
  int result = graph::GraphResult();
  if (result != graph::GrOk) {
    console::Write("Graphics error: ");
    console::WriteLn(graph::GraphErrorMsg(result));
    return 1;
  }
  return 0;
}

}  // namespace

void LoadDataSet(PlotterState& state) {
  DataSet data = BuiltInData();
  state.pointCount = data.pointCount;
  state.dataX = data.dataX;
  state.dataY = data.dataY;
  state.dataTol = data.dataTol;
}

void AskQuestions(PlotterState& state) {
  console::Write("mit/ohne Ausgleich ? (1/0)  ");
  state.smoothMode = WholeAnswer();
  if (state.smoothMode == 1) {
    console::Write("Grad der Gewichtungskurve P (0.5 - 2.0): ");
    state.P = RealAnswer();
    console::Write("Intervallbreite der Gewichtung: M (3 - 5): ");
    state.M = WholeAnswer();
  }
}

std::string_view RegisterDrivers(DriverRegistration registerDriver) {
  for (const DriverEntry& entry : Drivers) {
    if (registerDriver(entry.driver) < 0) {
      return entry.name;
    }
  }
  return {};
}

int ReportMissingDriver(std::string_view name) {
  console::Write("Bildschirmtreiber nicht gefunden: ");
  console::WriteLn(name);
  return 1;
}

int RunPass(PlotterState& state) {
  console::ClrScr();
  LoadDataSet(state);
  AskQuestions(state);
  ComputeCoefficients(state.pointCount, state.dataX, state.dataY, state.smoothMode, state.M,
                      state.P, state.dataTol, state.coefficients);
  int exitCode = OpenGraphics();
  if (exitCode != 0) {
    return exitCode;
  }
  PlotCurve(state.pointCount, state.dataX, state.dataY, state.coefficients);
  return 0;
}

int RunCurvePlot() {
  // The state lives as long as the run: a pass starts from what the one before left (the
  // coefficients of a computation that writes nothing stay as they were).
  PlotterState state;
  for (;;) {
    int exitCode = RunPass(state);
    if (exitCode != 0) {
      return exitCode;
    }
    console::Write("Nochmal ? (J/N) ");
    if (dos::UpCase(console::ReadKey()) == 'N') {
      return 0;
    }
  }
}

}  // namespace curveplot
