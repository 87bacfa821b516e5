/*
 * Renders the built-in curve headless, with snapshots directed into a temporary folder. It then
 * reads pixels back: the lead-in row, both side edges of each circle, each segment's start, and a
 * count of lit pixels outside a margin around the window.
 */
#include "curveplot/plot.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "curveplot/data_set.h"
#include "curveplot/spline.h"
#include "platform/graph/graph.h"
#include "tests/support/temp_dir.h"

namespace curveplot {
namespace {

// The built-in curve drawn on a headless 640 x 480 screen: every part of the figure lands
// on the pixels it names, and nothing lies outside the plot window's neighbourhood.
TEST(CurveplotPlot, DrawsTheFigureOnTheScreen) {
  const testing_support::TempDir folder;
  // Set before InitGraph so the picture goes to PNG files under the folder rather than a window.
  setenv("BGI_SNAPSHOT", folder.In("plot").c_str(), 1);
  int driver = graph::Detect;
  int mode = 0;
  graph::InitGraph(driver, mode, "");
  ASSERT_EQ(graph::GraphResult(), graph::GrOk);
  ASSERT_EQ(graph::GetMaxX(), 639);
  ASSERT_EQ(graph::GetMaxY(), 479);

  DataSet data = BuiltInData();
  Coefficients k;
  ComputeCoefficients(9, data.dataX, data.dataY, 0, 0, 0, data.dataTol, k);
  Figure f = LayoutFigure(9, data.dataX, data.dataY, k);
  DrawFigure(f);

  const int ink = graph::GetColor();
  ASSERT_NE(ink, 0);
  // For the built-in data the lead-in runs on row 191 from column 0 to the first curve column, 23.
  for (int x = 0; x <= 23; ++x) {
    EXPECT_EQ(graph::GetPixel(x, 191), ink) << "lead-in column " << x;
  }
  for (int i = 0; i < f.markCount; ++i) {
    const Mark& m = f.marks[static_cast<std::size_t>(i)];
    // With radius 4, the pixels four columns left and right of the centre lie on the outline.
    EXPECT_EQ(graph::GetPixel(m.x - 4, m.y), ink) << "circle " << i + 1;
    EXPECT_EQ(graph::GetPixel(m.x + 4, m.y), ink) << "circle " << i + 1;
  }
  for (int k = 0; k < f.segmentCount; ++k) {
    const Segment& s = f.segments[static_cast<std::size_t>(k)];
    EXPECT_EQ(graph::GetPixel(s.x1, s.y1), ink) << "curve point " << k + 1;
  }
  int outside = 0;
  for (int y = 0; y <= graph::GetMaxY(); ++y) {
    for (int x = 0; x <= graph::GetMaxX(); ++x) {
      // The window spans columns 20–300 and rows 10–190. A margin of 5 leaves room for the
      // radius-4 circles, such as the one centred at row 191.
      bool near = x <= 305 && y >= 5 && y <= 196;
      if (!near && graph::GetPixel(x, y) != 0) {
        ++outside;
      }
    }
  }
  EXPECT_EQ(outside, 0);
  graph::CloseGraph();
}

}  // namespace
}  // namespace curveplot
