// The curve computation for any answers: smoothing on or off, any exponent P (every value a
// real answer can give, infinities included) and any window width M, on the built-in points,
// through the coefficients to the laid-out figure. Bytes: the smoothing answer (2), P (8, a
// double as stored), M (2).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "curveplot/data_set.h"
#include "curveplot/figure.h"
#include "curveplot/spline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 12) {
    return 0;
  }
  std::int16_t smoothMode = 0;
  double p = 0;
  std::int16_t m = 0;
  std::memcpy(&smoothMode, data, 2);
  std::memcpy(&p, data + 2, 8);
  std::memcpy(&m, data + 10, 2);
  if (std::isnan(p)) {
    return 0;  // no answer reads as NaN
  }
  smoothMode = (smoothMode & 0x100) != 0 ? smoothMode : 1;  // mostly with smoothing
  const curveplot::DataSet points = curveplot::BuiltInData();
  curveplot::Coefficients k;
  curveplot::ComputeCoefficients(points.pointCount, points.dataX, points.dataY, smoothMode, m, p,
                                 points.dataTol, k);
  const curveplot::Figure figure =
      curveplot::LayoutFigure(points.pointCount, points.dataX, points.dataY, k);
  if (figure.segmentCount < 0 || figure.markCount != points.pointCount) {
    __builtin_trap();
  }
  return 0;
}
