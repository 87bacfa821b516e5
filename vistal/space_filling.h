// The space-filling model: every atom painted pixel by pixel as a lit sphere, with a 4 x 4
// ordered dither over the dark, atom and highlight colours, the row ends that lie inside atoms
// painted before it left out.
#pragma once

#include <array>
#include <cstdint>

#include "molecule/molecule.h"
#include "vistal/view_settings.h"

namespace vistal {

// Where the painter's pixels go: a screen of width x height pixels and the call that sets one.
struct PixelTarget {
  int width = 0;
  int height = 0;
  void (*putPixel)(int x, int y, int colour) = nullptr;
};

// The graphics screen as a pixel target.
PixelTarget GraphicsScreen();

// The atoms painted before the current one whose spheres intersect it.
struct NeighbourList {
  std::uint16_t count = 0;                               // entries in use
  std::array<std::int16_t, molecule::MaxAtoms> atoms{};  // 1-based atom indices
};

// The dither thresholds, indexed by (screen x mod 4) * 4 + (screen y mod 4).
inline constexpr std::array<std::uint8_t, 16> DitherMatrix = {0, 8,  2, 10, 12, 4, 14, 6,
                                                              3, 11, 1, 9,  15, 7, 13, 5};

// The threshold of a screen pixel (the two lowest bits of each coordinate; -1 counts as 3).
int DitherThreshold(int sx, int sy);

// Lists the atoms 1 .. currentAtom - 1 whose spheres intersect atom currentAtom.
NeighbourList BuildNeighbourList(const molecule::Molecule& molecule, int currentAtom);

// Whether the point lies strictly inside one of the listed atoms.
bool InsideNeighbour(const molecule::Molecule& molecule, const NeighbourList& neighbours, Real px,
                     Real py, Real pz);

// The colour a screen pixel gets from its two brightness values (0 .. 16 each).
int ShadedColour(int sx, int sy, Real diffuse16, Real highlight16, const ViewSettings& settings);

// Paints atom settings.currentAtom of the molecule onto the target.
void DrawSpaceFilling(const molecule::Molecule& molecule, const ViewSettings& settings,
                      const PixelTarget& target);

}  // namespace vistal
