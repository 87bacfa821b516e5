#include "vistal/sketch.h"

#include <algorithm>
#include <cmath>

#include "platform/graph/graph.h"

namespace vistal {

namespace {

// Whether a screen value is one the graphics interface takes: it clips the outline to the
// screen itself, so a centre or radius beyond 16 bits is passed on as it is (an outline whose
// centre lies far off the screen can still cross it), up to a bound where nothing wraps.
bool FitsScreenCoordinates(Real v) {
  return std::fabs(v) <= 1073741824.0L;  // 2^30
}

}  // namespace

std::optional<SketchEllipse> SketchOutline(const molecule::Atom& atom,
                                           const ViewSettings& settings) {
  Real depth = atom.y + settings.eyeDistance;
  if (!(depth > 0.0L)) {
    return std::nullopt;  // at or behind the eye: no picture of it exists
  }
  Real f = (settings.scale * settings.eyeDistance) / depth;
  Real rs = atom.radius * f;
  Real x = settings.centreX + Round(atom.x * f / settings.aspect);
  Real y = settings.centreY - Round(atom.z * f);
  Real xRadius = Round(rs / settings.aspect) - 2;
  Real yRadius = Round(rs) - 2;
  if (!FitsScreenCoordinates(x) || !FitsScreenCoordinates(y) || !FitsScreenCoordinates(xRadius) ||
      !FitsScreenCoordinates(yRadius)) {
    return std::nullopt;  // also catches a factor that overflowed to infinity
  }
  // A tiny atom whose radius would round below zero is drawn with radius 0: a dot or a short
  // line, so that it stays visible rather than vanishing or being drawn inside out.
  SketchEllipse outline;
  outline.x = static_cast<int>(x);
  outline.y = static_cast<int>(y);
  outline.xRadius = std::max(0, static_cast<int>(xRadius));
  outline.yRadius = std::max(0, static_cast<int>(yRadius));
  return outline;
}

void DrawSketch(const molecule::Atom& atom, const ViewSettings& settings) {
  std::optional<SketchEllipse> outline = SketchOutline(atom, settings);
  if (!outline) {
    return;
  }
  int saved = graph::GetColor();
  graph::SetColor(settings.atomColour);
  graph::Ellipse(outline->x, outline->y, 0, 360, outline->xRadius, outline->yRadius);
  graph::SetColor(saved);
}

}  // namespace vistal
