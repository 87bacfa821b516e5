// Scene geometry: the screen centre and aspect, turning, sorting and centring the molecule,
// scaling the radii, and the element colours.
#pragma once

#include "molecule/molecule.h"
#include "vistal/view_settings.h"

namespace vistal {

// Sets centreX, centreY and aspect from the largest pixel coordinates of the graphics mode.
void SetScreenGeometry(ViewSettings& settings, int maxX, int maxY);

// Turns every atom by degrees about the axis 'X', 'Y' or 'Z' (any other letter: no change),
// clockwise as seen from the positive end of the axis, rounding to whole picometres.
void RotateMolecule(molecule::Molecule& molecule, char axis, Real degrees);

// Orders the atoms farthest (largest y) first; atoms of equal depth keep their order.
void SortByDepth(molecule::Molecule& molecule);

// Moves the atoms so that the bounding box of their centres is centred on the origin.
void CentreMolecule(molecule::Molecule& molecule);

// Enlarges every radius by 1.5, rounded half to even.
void ScaleRadii(molecule::Molecule& molecule);

// The colour of the atom's element (7 for unknown symbols); sets the highlight and dark
// colours of the settings too.
std::int16_t ElementColour(const molecule::Atom& atom, ViewSettings& settings);

}  // namespace vistal
