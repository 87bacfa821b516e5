#include "vistal/space_filling.h"

#include <algorithm>
#include <cmath>

#include "platform/graph/graph.h"
#include "vistal/vectors.h"

namespace vistal {

namespace {

// Squared distances are taken as at least this before their square root.
constexpr Real SmallestSquare = 0.00001L;

// Brightness scale, matching the 16 dither thresholds.
constexpr Real BrightnessScale = 16.0L;

// An atom whose projected radius exceeds this many pixels is not painted: it only happens
// with the eye practically at the atom, and keeps every row and column count exact in 64 bits.
constexpr Real LargestRadius = 1073741824.0L;  // 2^30

// An atom whose centre projects farther than this from the screen centre is not painted.
constexpr Real LargestOffset = 1099511627776.0L;  // 2^40

// The end scans of a row look at most this many columns beyond the screen's left and right
// edges; farther out a row's end cannot change a visible pixel unless the row runs, wholly
// inside earlier atoms, for more than this far off the screen.
constexpr std::int64_t ScanMargin = 2048;

void PutGraphPixel(int x, int y, int colour) {
  graph::PutPixel(x, y, colour);
}

// The values computed once per atom.
struct Projection {
  Real x = 0.0L;  // the atom centre, pm
  Real y = 0.0L;
  Real z = 0.0L;
  Real k = 0.0L;   // pixels per pm at the atom's depth
  Real h = 0.0L;   // pm per horizontal pixel step
  Real r2 = 0.0L;  // squared radius
  Real rk = 0.0L;  // projected radius, pixels
  Real rk2 = 0.0L;
  std::int64_t rows = 0;  // R: rows above and below the centre row
  std::int64_t xc = 0;    // pixel offset of the centre from the screen centre, right
  std::int64_t zc = 0;    // and up
};

// The values of one pixel row j.
struct Row {
  std::int64_t j = 0;
  Real dz = 0.0L;
  Real pz = 0.0L;
  Real q = 0.0L;
  std::int64_t halfWidth = 0;  // W
  Real lightZ = 0.0L;          // light.z - Pz
};

// The surface point of a pixel column and its outward normal.
struct Surface {
  Vector3 point;
  Vector3 normal;
};

// The per-atom values, or false when the atom cannot be painted (at or behind the eye, or so
// near it that its picture is out of all proportion).
bool Project(const molecule::Atom& atom, const ViewSettings& settings, Projection& p) {
  Real depth = atom.y + settings.eyeDistance;
  if (!(depth > 0.0L)) {
    return false;
  }
  p.x = atom.x;
  p.y = atom.y;
  p.z = atom.z;
  Real r = atom.radius;
  p.k = settings.scale * (settings.eyeDistance / depth);
  p.h = settings.aspect / p.k;
  p.r2 = r * r;
  p.rk = r * p.k;
  p.rk2 = p.rk * p.rk;
  Real xOffset = p.x / p.h;
  Real zOffset = p.z * p.k;
  if (!(p.rk <= LargestRadius) || !(std::fabs(xOffset) <= LargestOffset) ||
      !(std::fabs(zOffset) <= LargestOffset)) {
    return false;
  }
  p.rows = static_cast<std::int64_t>(Trunc(p.rk));
  p.xc = static_cast<std::int64_t>(Round(xOffset));
  p.zc = static_cast<std::int64_t>(Round(zOffset));
  return true;
}

Row MakeRow(const Projection& p, const ViewSettings& settings, std::int64_t j) {
  Row row;
  row.j = j;
  row.dz = static_cast<Real>(j) / p.k;
  row.pz = p.z + row.dz;
  row.q = p.r2 - row.dz * row.dz;
  Real across = p.rk2 - static_cast<Real>(j * j);
  row.halfWidth =
      static_cast<std::int64_t>(Trunc(std::sqrt(std::max(across, 0.0L)) / settings.aspect));
  row.lightZ = settings.light.z - row.pz;
  return row;
}

Surface SurfaceAt(const Projection& p, const Row& row, std::int64_t i) {
  Real dx = static_cast<Real>(i) * p.h;
  // At the rim rounding can leave the value under the root a little below zero: the point
  // then lies on the outline itself, with depth offset 0.
  Real under = row.q - dx * dx;
  Real dy = -std::sqrt(under > 0.0L ? under : 0.0L);
  Surface s;
  s.point = {p.x + dx, p.y + dy, row.pz};
  s.normal = {dx, dy, row.dz};
  return s;
}

bool Hidden(const molecule::Molecule& molecule, const NeighbourList& neighbours,
            const Projection& p, const Row& row, std::int64_t i) {
  Vector3 point = SurfaceAt(p, row, i).point;
  return InsideNeighbour(molecule, neighbours, point.x, point.y, point.z);
}

void PaintPixel(const Projection& p, const Row& row, std::int64_t i, const ViewSettings& settings,
                const PixelTarget& target) {
  Surface s = SurfaceAt(p, row, i);
  Vector3 toLight = {settings.light.x - s.point.x, settings.light.y - s.point.y, row.lightZ};
  Real d = CosBetween(toLight, s.normal);
  Real diffuse16 = d * BrightnessScale;
  Real highlight16 = 0.0L;
  if (settings.reflection && d > 0.0L) {
    Vector3 mirrored = toLight;
    ReflectAbout(s.normal, mirrored);
    Vector3 toEye = {settings.eye.x - s.point.x, settings.eye.y - s.point.y,
                     settings.eye.z - s.point.z};
    Real rr = CosBetween(toEye, mirrored);
    highlight16 = (rr / settings.matteness - settings.matteOffset) * BrightnessScale;
  }
  int sx = static_cast<int>(settings.centreX + i + p.xc);
  int sy = static_cast<int>(settings.centreY - (row.j + p.zc));
  target.putPixel(sx, sy, ShadedColour(sx, sy, diffuse16, highlight16, settings));
}

// Paints one row: trims both ends past the points hidden in earlier atoms, then paints every
// pixel between. Whether a visible end was found is told by where the scan stopped, not by a
// marker value, so no row is too wide for it.
void PaintRow(const molecule::Molecule& molecule, const NeighbourList& neighbours,
              const Projection& p, const Row& row, const ViewSettings& settings,
              const PixelTarget& target) {
  std::int64_t visibleLo = -static_cast<std::int64_t>(settings.centreX) - p.xc;
  std::int64_t visibleHi = visibleLo + target.width - 1;
  std::int64_t scanLo = std::max(-row.halfWidth, visibleLo - ScanMargin);
  std::int64_t scanHi = std::min(row.halfWidth, visibleHi + ScanMargin);
  std::int64_t left = scanLo;
  while (left <= scanHi && Hidden(molecule, neighbours, p, row, left)) {
    ++left;
  }
  if (left > scanHi) {
    return;  // every point of the row lies inside earlier atoms
  }
  std::int64_t right = scanHi;
  while (right > left && Hidden(molecule, neighbours, p, row, right)) {
    --right;
  }
  std::int64_t from = std::max(left, visibleLo);
  std::int64_t to = std::min(right, visibleHi);
  for (std::int64_t i = from; i <= to; ++i) {
    PaintPixel(p, row, i, settings, target);
  }
}

}  // namespace

PixelTarget GraphicsScreen() {
  PixelTarget target;
  target.width = graph::GetMaxX() + 1;
  target.height = graph::GetMaxY() + 1;
  target.putPixel = &PutGraphPixel;
  return target;
}

int DitherThreshold(int sx, int sy) {
  return DitherMatrix[static_cast<unsigned>(sx & 3) * 4 + static_cast<unsigned>(sy & 3)];
}

NeighbourList BuildNeighbourList(const molecule::Molecule& molecule, int currentAtom) {
  NeighbourList list;
  if (currentAtom <= 1) {
    return list;
  }
  const molecule::Atom& c = molecule.atoms[currentAtom - 1];
  for (int i = 1; i < currentAtom && i <= molecule::MaxAtoms; ++i) {
    const molecule::Atom& other = molecule.atoms[i - 1];
    std::int64_t dx = c.x - other.x;
    std::int64_t dy = c.y - other.y;
    std::int64_t dz = c.z - other.z;
    Real d2 = static_cast<Real>(dx * dx + dy * dy + dz * dz);
    if (d2 < SmallestSquare) {
      d2 = SmallestSquare;
    }
    std::int64_t radii = std::int64_t{c.radius} + other.radius;
    if (std::sqrt(d2) < static_cast<Real>(radii)) {
      list.atoms[list.count] = static_cast<std::int16_t>(i);
      ++list.count;
    }
  }
  return list;
}

bool InsideNeighbour(const molecule::Molecule& molecule, const NeighbourList& neighbours, Real px,
                     Real py, Real pz) {
  for (int n = 0; n < neighbours.count; ++n) {
    const molecule::Atom& atom = molecule.atoms[neighbours.atoms[n] - 1];
    Real dx = px - atom.x;
    Real dy = py - atom.y;
    Real dz = pz - atom.z;
    Real d2 = dx * dx + dy * dy + dz * dz;
    if (d2 < SmallestSquare) {
      d2 = SmallestSquare;
    }
    if (std::sqrt(d2) < static_cast<Real>(atom.radius)) {
      return true;
    }
  }
  return false;
}

int ShadedColour(int sx, int sy, Real diffuse16, Real highlight16, const ViewSettings& settings) {
  int threshold = DitherThreshold(sx, sy);
  if (highlight16 > threshold) {
    return settings.highlightColour;
  }
  if (diffuse16 > threshold) {
    return settings.atomColour;
  }
  return settings.darkColour;
}

void DrawSpaceFilling(const molecule::Molecule& molecule, const ViewSettings& settings,
                      const PixelTarget& target) {
  if (settings.currentAtom < 1 || settings.currentAtom > molecule::MaxAtoms) {
    return;
  }
  NeighbourList neighbours = BuildNeighbourList(molecule, settings.currentAtom);
  Projection p;
  if (!Project(molecule.atoms[settings.currentAtom - 1], settings, p)) {
    return;
  }
  // Only the rows that reach the screen are worked out: each row stands on its own, so the
  // others could not change a visible pixel.
  std::int64_t top = std::min<std::int64_t>(p.rows, settings.centreY - p.zc);
  std::int64_t bottom =
      std::max<std::int64_t>(-p.rows, settings.centreY - p.zc - target.height + 1);
  for (std::int64_t j = top; j >= bottom; --j) {
    PaintRow(molecule, neighbours, p, MakeRow(p, settings, j), settings, target);
  }
}

}  // namespace vistal
