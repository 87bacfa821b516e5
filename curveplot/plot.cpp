/*
 * Draws a laid-out Figure with line and circle calls in its drawing order. It also runs the plot
 * step of a pass: layout, clear, draw, wait for a key and close. That step needs the graphics
 * screen to be already open.
 */
#include "curveplot/plot.h"

#include "platform/console/console.h"
#include "platform/graph/graph.h"

namespace curveplot {

void DrawFigure(const Figure& figure) {
  if (figure.hasLeadIn) {
    graph::Line(figure.leadIn.x1, figure.leadIn.y1, figure.leadIn.x2, figure.leadIn.y2);
  }
  for (int k = 0; k < figure.segmentCount; ++k) {
    const Segment& s = figure.segments[static_cast<std::size_t>(k)];
    graph::Line(s.x1, s.y1, s.x2, s.y2);
  }
  for (int i = 0; i < figure.markCount; ++i) {
    const Mark& m = figure.marks[static_cast<std::size_t>(i)];
    graph::Circle(m.x, m.y, m.radius);
  }
}

void PlotCurve(int n, const RealArray& dataX, const RealArray& dataY, const Coefficients& k) {
  Figure figure = LayoutFigure(n, dataX, dataY, k);
  console::ClrScr();
  DrawFigure(figure);
  // Waiting for the key before closing keeps the picture on screen until the user is done.
  console::ReadKey();
  graph::CloseGraph();
}

}  // namespace curveplot
