// The viewing parameters one run of the viewer keeps, and the vector they are made of.
#pragma once

#include <cstdint>

#include "vistal/real.h"

namespace vistal {

// A point or direction in the molecule's frame, picometres.
struct Vector3 {
  Real x = 0.0L;
  Real y = 0.0L;
  Real z = 0.0L;
};

// Everything the dialogue decides and the two renderers read.
struct ViewSettings {
  bool reflection = false;           // white highlight on
  std::int16_t centreX = 0;          // screen x of the picture centre
  std::int16_t centreY = 0;          // screen y of the picture centre
  std::int16_t currentAtom = 0;      // 1-based index of the atom being drawn
  std::int16_t highlightColour = 0;  // colour of cells lit by the highlight
  std::int16_t darkColour = 0;       // colour of unlit cells
  std::int16_t atomColour = 0;       // colour of the atom being drawn
  Real matteness = 0.0L;             // p: the matteness percentage / 100, at most 1
  Real matteOffset = 0.0L;           // 1 / p - 1
  Real eyeDistance = 0.0L;           // D: distance of the eye from the origin, pm
  Real aspect = 0.0L;                // horizontal screen offsets are divided by it
  Real scale = 0.0L;                 // S: pixels per pm at depth 0
  Vector3 light;                     // the point light, pm
  Vector3 eye;                       // the eye, (0, -D, 0)
};

}  // namespace vistal
