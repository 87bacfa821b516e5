#include "vistal/scene.h"

#include <algorithm>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <utility>

namespace vistal {

namespace {

// The atoms in use: never more than the record holds.
int AtomsInUse(const molecule::Molecule& molecule) {
  return std::min<int>(molecule.atomCount, molecule::MaxAtoms);
}

}  // namespace

void SetScreenGeometry(ViewSettings& settings, int maxX, int maxY) {
  settings.centreX = ClampToInt16(Round(maxX / 2.0L));
  settings.centreY = ClampToInt16(Round(maxY / 2.0L));
  settings.aspect = static_cast<Real>(maxY) / maxX * 1.4L;
}

void RotateMolecule(molecule::Molecule& molecule, char axis, Real degrees) {
  Real theta = degrees / 180.0L * std::numbers::pi_v<Real>;
  Real s = std::sin(theta);
  Real c = std::cos(theta);
  // A turned coordinate that leaves the 16-bit field is held at its nearest end rather than
  // wrapped, so an atom pushed too far lands at the edge of the frame, not on the other side.
  for (int k = 0; k < AtomsInUse(molecule); ++k) {
    molecule::Atom& atom = molecule.atoms[k];
    Real x = atom.x;
    Real y = atom.y;
    Real z = atom.z;
    if (axis == 'X') {
      atom.y = ClampToInt16(Round(y * c + z * s));
      atom.z = ClampToInt16(Round(-y * s + z * c));
    } else if (axis == 'Y') {
      atom.x = ClampToInt16(Round(x * c - z * s));
      atom.z = ClampToInt16(Round(x * s + z * c));
    } else if (axis == 'Z') {
      atom.x = ClampToInt16(Round(x * c + y * s));
      atom.y = ClampToInt16(Round(-x * s + y * c));
    }
  }
}

void SortByDepth(molecule::Molecule& molecule) {
  int count = AtomsInUse(molecule);
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int k = 0; k + 1 < count; ++k) {
      if (molecule.atoms[k].y < molecule.atoms[k + 1].y) {
        std::swap(molecule.atoms[k], molecule.atoms[k + 1]);
        swapped = true;
      }
    }
  }
}

void CentreMolecule(molecule::Molecule& molecule) {
  int count = AtomsInUse(molecule);
  if (count == 0) {
    return;
  }
  // The box starts at the ends of the 16-bit range (not at +-30000), so that a molecule lying
  // wholly beyond 30000 pm on one side is still centred on its own atoms.
  std::int32_t lo[3] = {INT16_MAX, INT16_MAX, INT16_MAX};
  std::int32_t hi[3] = {INT16_MIN, INT16_MIN, INT16_MIN};
  for (int k = 0; k < count; ++k) {
    const molecule::Atom& atom = molecule.atoms[k];
    const std::int32_t values[3] = {atom.x, atom.y, atom.z};
    for (int axis = 0; axis < 3; ++axis) {
      lo[axis] = std::min(lo[axis], values[axis]);
      hi[axis] = std::max(hi[axis], values[axis]);
    }
  }
  std::int32_t mid[3] = {0, 0, 0};
  for (int axis = 0; axis < 3; ++axis) {
    mid[axis] = static_cast<std::int32_t>(Round(static_cast<Real>(hi[axis] + lo[axis]) / 2.0L));
  }
  for (int k = 0; k < count; ++k) {
    molecule::Atom& atom = molecule.atoms[k];
    atom.x = ClampToInt16(static_cast<Real>(atom.x - mid[0]));
    atom.y = ClampToInt16(static_cast<Real>(atom.y - mid[1]));
    atom.z = ClampToInt16(static_cast<Real>(atom.z - mid[2]));
  }
}

void ScaleRadii(molecule::Molecule& molecule) {
  // A radius above 43690 would grow past the 16-bit field: it is held at 65535 instead.
  for (int k = 0; k < AtomsInUse(molecule); ++k) {
    molecule::Atom& atom = molecule.atoms[k];
    Real scaled = Round(static_cast<Real>(atom.radius) * 1.5L);
    atom.radius = static_cast<std::uint16_t>(std::min(scaled, 65535.0L));
  }
}

std::int16_t ElementColour(const molecule::Atom& atom, ViewSettings& settings) {
  settings.highlightColour = 15;
  settings.darkColour = 0;
  struct Entry {
    std::string_view element;
    std::int16_t colour;
  };
  static constexpr Entry Table[] = {{"C", 1}, {"H", 9}, {"O", 5}, {"N", 3}, {"CL", 15}, {"S", 13}};
  std::string_view element = molecule::ElementText(atom.element);
  for (const Entry& entry : Table) {
    if (entry.element == element) {
      return entry.colour;
    }
  }
  return 7;
}

}  // namespace vistal
