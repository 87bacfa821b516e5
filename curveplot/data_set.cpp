/*
 * Builds the fixed data set: x is the point's number, and y and the tolerance are copied from two
 * tables into slots 1..9.
 */
#include "curveplot/data_set.h"

#include <array>
#include <cstddef>

namespace curveplot {

namespace {

constexpr int DataPoints = 9;
constexpr std::array<double, DataPoints> DataValues = {1.0, 1.8, 3.2, 4.0, 4.8, 6.0, 7.2, 7.8, 9.0};
// A 0 keeps the point exactly under smoothing; −1 leaves it free to move.
constexpr std::array<double, DataPoints> DataTolerances = {0, -1, -1, 0, -1, 0, -1, -1, 0};

}  // namespace

DataSet BuiltInData() {
  DataSet data;
  data.pointCount = DataPoints;
  for (int i = 1; i <= data.pointCount; ++i) {
    data.dataX[i] = i;
    data.dataY[i] = DataValues[static_cast<std::size_t>(i - 1)];
    data.dataTol[i] = DataTolerances[static_cast<std::size_t>(i - 1)];
  }
  return data;
}

}  // namespace curveplot
