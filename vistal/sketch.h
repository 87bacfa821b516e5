// The sketch: every atom as an outline ellipse in its element colour.
#pragma once

#include <optional>

#include "molecule/molecule.h"
#include "vistal/view_settings.h"

namespace vistal {

// Where and how big an atom's outline is drawn, in screen pixels.
struct SketchEllipse {
  int x = 0;  // centre
  int y = 0;
  int xRadius = 0;  // never negative
  int yRadius = 0;
};

// The outline of the atom, or nothing when it cannot be drawn: the atom at or behind the eye,
// or its outline beyond 2^30 pixels.
std::optional<SketchEllipse> SketchOutline(const molecule::Atom& atom,
                                           const ViewSettings& settings);

// Draws the atom's outline in atomColour; the drawing colour is left as it was.
void DrawSketch(const molecule::Atom& atom, const ViewSettings& settings);

}  // namespace vistal
