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

// Bounds on rounding (pm): of a surface point's coordinates besides its depth offset, and of
// a distance as the containment test computes it. Every coordinate and radius is below 2^17.
constexpr Real CoordinateError = 2.8421709430404007e-14L;  // 2^-45
constexpr Real DistanceError = 9.094947017729282e-13L;     // 2^-40

// The distance of a point from the centre of an atom, as the containment test computes it.
Real DistanceFrom(const molecule::Atom& atom, const Vector3& point) {
  Real dx = point.x - atom.x;
  Real dy = point.y - atom.y;
  Real dz = point.z - atom.z;
  Real d2 = dx * dx + dy * dy + dz * dz;
  if (d2 < SmallestSquare) {
    d2 = SmallestSquare;
  }
  return std::sqrt(d2);
}

// How far the computed surface points of a stretch of a row may lie from the exact points of
// the row's circle, given the smaller depth offset |dy| at the two ends of the stretch and
// the bound on the rounding of the value under the square root. Along the stretch |dy| is at
// least half that smaller one, or else the bound 2 * sqrt(underError), good for any point,
// is the one taken.
Real PointError(Real underError, Real smallerDy) {
  Real rootError = std::sqrt(underError);
  Real dy = smallerDy / 2.0L;
  Real error = dy > 2.0L * rootError ? 4.0L * underError / dy : 2.0L * rootError;
  return error + CoordinateError;
}

// The farthest column from i toward `to` that a leap inside atom n may reach: short of the
// row point farthest from n's centre. Between two columns on one side of that point the
// distance from n's centre has no maximum inside the stretch, so the stretch lies inside n
// when both its ends do.
std::int64_t LeapBound(const Projection& p, const Row& row, const molecule::Atom& n, std::int64_t i,
                       std::int64_t to, std::int64_t step, Real underError) {
  Real ax = static_cast<Real>(n.x) - p.x;
  Real ay = static_cast<Real>(n.y) - p.y;
  if (ay < 0.0L || (ax == 0.0L && ay == 0.0L)) {
    return to;  // the farthest point is on the back of the atom, or all are equally far
  }
  Real rho = std::sqrt(std::max(row.q, 0.0L));
  Real farthest = -rho * ax / std::sqrt(ax * ax + ay * ay) / p.h;
  Real slack = 3.0L + 2.0L * std::sqrt(underError) / p.h;
  if (step > 0) {
    if (farthest + slack <= static_cast<Real>(i)) {
      return to;
    }
    // Kept within i..to before it becomes an integer: a huge atom's far point lies beyond any.
    const Real last = std::ceil(farthest - slack) - 1.0L;
    const Real kept = last < static_cast<Real>(to) ? last : static_cast<Real>(to);
    return std::max(i, static_cast<std::int64_t>(std::max(kept, static_cast<Real>(i))));
  }
  if (farthest - slack >= static_cast<Real>(i)) {
    return to;
  }
  const Real last = std::floor(farthest + slack) + 1.0L;
  const Real kept = last > static_cast<Real>(to) ? last : static_cast<Real>(to);
  return std::min(i, static_cast<std::int64_t>(std::min(kept, static_cast<Real>(i))));
}

// The first column from `from` toward `to` (step +1 or -1, both ends included) whose surface
// point lies inside no earlier atom, or to + step when there is none: the end scan of a row,
// column by column, except that it leaps over stretches that are certainly hidden.
//
// A leap from a hidden column i goes to a column t whose point lies, like point i, inside the
// atom that holds point i deepest, both with room to spare for every rounding (PointError,
// DistanceError, twice over), and not past the row point farthest from that atom's centre
// (LeapBound): then every point between lies inside it as well, and the column-by-column test
// would have found each of them hidden. The leap is found by doubling, then halving.
std::int64_t FirstVisible(const molecule::Molecule& molecule, const NeighbourList& neighbours,
                          const Projection& p, const Row& row, std::int64_t from, std::int64_t to,
                          std::int64_t step, Real underError) {
  std::int64_t i = from;
  while ((to - i) * step >= 0) {
    Surface start = SurfaceAt(p, row, i);
    if (!InsideNeighbour(molecule, neighbours, start.point.x, start.point.y, start.point.z)) {
      return i;
    }
    const molecule::Atom* holder = nullptr;
    Real holderDistance = 0.0L;
    Real deepest = 0.0L;
    for (int k = 0; k < neighbours.count; ++k) {
      const molecule::Atom& atom = molecule.atoms[neighbours.atoms[k] - 1];
      Real distance = DistanceFrom(atom, start.point);
      Real depth = static_cast<Real>(atom.radius) - distance;
      if (holder == nullptr || depth > deepest) {
        holder = &atom;
        holderDistance = distance;
        deepest = depth;
      }
    }
    auto safelyInside = [&](std::int64_t c) {
      Surface end = SurfaceAt(p, row, c);
      Real error =
          PointError(underError, std::min(std::fabs(start.normal.y), std::fabs(end.normal.y)));
      Real limit = static_cast<Real>(holder->radius) - 4.0L * (error + DistanceError);
      return holderDistance < limit && DistanceFrom(*holder, end.point) < limit;
    };
    std::int64_t bound = LeapBound(p, row, *holder, i, to, step, underError);
    std::int64_t reached = i;  // every column from i to here is hidden
    std::int64_t failed = i;   // a column past reached that could not be shown hidden, if not i
    for (std::int64_t stride = 1; (bound - reached) * step > 0; stride *= 2) {
      std::int64_t c = reached + std::min(stride, (bound - reached) * step) * step;
      if (!safelyInside(c)) {
        failed = c;
        break;
      }
      reached = c;
    }
    while (failed != i && (failed - reached) * step > 1) {
      std::int64_t c = reached + (failed - reached) / 2;
      if (safelyInside(c)) {
        reached = c;
      } else {
        failed = c;
      }
    }
    i = reached + step;
  }
  return i;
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
// pixel between that is on the screen. Whether a visible end was found is told by where the
// scan stopped, not by a marker value, so no row is too wide for it.
void PaintRow(const molecule::Molecule& molecule, const NeighbourList& neighbours,
              const Projection& p, const Row& row, Real underError, const ViewSettings& settings,
              const PixelTarget& target) {
  std::int64_t w = row.halfWidth;
  std::int64_t left = FirstVisible(molecule, neighbours, p, row, -w, w, 1, underError);
  if (left > w) {
    return;  // every point of the row lies inside earlier atoms
  }
  std::int64_t right = FirstVisible(molecule, neighbours, p, row, w, left, -1, underError);
  std::int64_t visibleLo = -static_cast<std::int64_t>(settings.centreX) - p.xc;
  std::int64_t visibleHi = visibleLo + target.width - 1;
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
  // The value under the square root of a surface point is computed from r * r less two
  // squares, each within r * r: its rounding stays far below this.
  Real underError = std::ldexp(p.r2 + 1.0L, -58);
  for (std::int64_t j = top; j >= bottom; --j) {
    PaintRow(molecule, neighbours, p, MakeRow(p, settings, j), underError, settings, target);
  }
}

}  // namespace vistal
