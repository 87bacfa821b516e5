// curveplot: draws a smooth curve through nine data points, optionally smoothed first.
#include "curveplot/flow.h"

int main() {
  return curveplot::RunCurvePlot();
}
