#include "vistal/space_filling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "tests/support/atoms.h"
#include "vistal/scene.h"

namespace vistal {
namespace {

using testing_support::MakeAtom;

constexpr int Width = 640;
constexpr int Height = 350;
constexpr int Untouched = -1;

// The test screen: the colour put at every pixel, or Untouched.
std::vector<int> screen(std::size_t{Width} * Height, Untouched);

void PutTestPixel(int x, int y, int colour) {
  if (x >= 0 && x < Width && y >= 0 && y < Height) {
    screen[y * Width + x] = colour;
  }
}

int At(int x, int y) {
  return screen[y * Width + x];
}

class SpaceFillingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::fill(screen.begin(), screen.end(), Untouched);
    SetScreenGeometry(settings, Width - 1, Height - 1);
    settings.scale = 0.3L;
    settings.eyeDistance = 6000.0L;
    settings.eye = {0.0L, -6000.0L, 0.0L};
    settings.light = {-3000.0L, -6000.0L, 3000.0L};
    settings.highlightColour = 15;
    settings.darkColour = 0;
    settings.atomColour = 1;
  }

  // Paints atom k (1-based) of the molecule on a cleared screen.
  void Paint(int k) {
    std::fill(screen.begin(), screen.end(), Untouched);
    settings.currentAtom = static_cast<std::int16_t>(k);
    DrawSpaceFilling(mol, settings, {Width, Height, &PutTestPixel});
  }

  int Painted() const {
    int count = 0;
    for (int colour : screen) {
      count += colour != Untouched;
    }
    return count;
  }

  int Counted(int colour) const {
    return static_cast<int>(std::count(screen.begin(), screen.end(), colour));
  }

  ViewSettings settings;
  molecule::Molecule mol;
};

// The rows and half widths of a disk, worked out afresh: k, rk, R and W of each row.
struct Disk {
  Real k = 0.0L;
  Real h = 0.0L;
  long long rows = 0;
  std::vector<long long> halfWidth;  // index j + rows
};

Disk DiskOf(const molecule::Atom& atom, const ViewSettings& s) {
  Disk disk;
  disk.k = s.scale * (s.eyeDistance / (atom.y + s.eyeDistance));
  disk.h = s.aspect / disk.k;
  Real rk = atom.radius * disk.k;
  disk.rows = static_cast<long long>(std::trunc(rk));
  for (long long j = -disk.rows; j <= disk.rows; ++j) {
    disk.halfWidth.push_back(static_cast<long long>(
        std::trunc(std::sqrt(rk * rk - static_cast<Real>(j * j)) / s.aspect)));
  }
  return disk;
}

TEST_F(SpaceFillingTest, FirstAtomIsAFullDisk) {
  mol.atomCount = 1;
  mol.atoms[0] = MakeAtom(0, 0, 0, 100);
  Paint(1);
  Disk disk = DiskOf(mol.atoms[0], settings);
  ASSERT_GE(disk.rows, 29);
  int rowsPainted = 0;
  int expected = 0;
  for (int y = 0; y < Height; ++y) {
    long long j = settings.centreY - y;
    int inRow = 0;
    for (int x = 0; x < Width; ++x) {
      long long i = x - settings.centreX;
      bool inside = std::llabs(j) <= disk.rows && std::llabs(i) <= disk.halfWidth[j + disk.rows];
      EXPECT_EQ(At(x, y) != Untouched, inside) << x << "," << y;
      inRow += At(x, y) != Untouched;
      expected += inside;
    }
    rowsPainted += inRow > 0;
  }
  EXPECT_EQ(rowsPainted, 2 * disk.rows + 1);
  EXPECT_EQ(Painted(), expected);
}

// Whether the surface point of column i in row j of atom c lies outside atom n.
bool VisibleAt(const molecule::Atom& c, const molecule::Atom& n, const Disk& disk, long long j,
               long long i) {
  Real dz = static_cast<Real>(j) / disk.k;
  Real dx = static_cast<Real>(i) * disk.h;
  Real under = static_cast<Real>(c.radius) * c.radius - dz * dz - dx * dx;
  Real px = c.x + dx - n.x;
  Real py = c.y - std::sqrt(std::max(under, 0.0L)) - n.y;
  Real pz = c.z + dz - n.z;
  return !(std::sqrt(px * px + py * py + pz * pz) < n.radius);
}

// The first and last columns of row j of atom c whose surface points lie outside atom n.
std::optional<std::pair<long long, long long>> VisibleEnds(const molecule::Atom& c,
                                                           const molecule::Atom& n,
                                                           const Disk& disk, long long j) {
  std::optional<std::pair<long long, long long>> ends;
  long long w = disk.halfWidth[j + disk.rows];
  for (long long i = -w; i <= w; ++i) {
    if (VisibleAt(c, n, disk, j, i)) {
      ends = ends ? std::make_pair(ends->first, i) : std::make_pair(i, i);
    }
  }
  return ends;
}

TEST_F(SpaceFillingTest, RowEndsInsideAnEarlierAtomAreLeftOut) {
  mol.atomCount = 2;
  mol.atoms[0] = MakeAtom(0, 0, 0, 100);
  mol.atoms[1] = MakeAtom(0, -20, 120, 60);
  Paint(2);
  Disk disk = DiskOf(mol.atoms[1], settings);
  int hiddenRows = 0;
  int trimmedRows = 0;
  for (long long j = -disk.rows; j <= disk.rows; ++j) {
    int y = static_cast<int>(settings.centreY - (j + 36));  // zc = Round(120 * 0.3)
    auto ends = VisibleEnds(mol.atoms[1], mol.atoms[0], disk, j);
    long long w = disk.halfWidth[j + disk.rows];
    hiddenRows += !ends;
    trimmedRows += ends && (ends->first > -w || ends->second < w);
    for (long long i = -w - 1; i <= w + 1; ++i) {
      bool painted = ends && i >= ends->first && i <= ends->second;
      EXPECT_EQ(At(static_cast<int>(settings.centreX + i), y) != Untouched, painted)
          << "row " << j << " column " << i;
    }
  }
  EXPECT_GT(hiddenRows, 0);
  EXPECT_GT(trimmedRows, 0);
}

TEST_F(SpaceFillingTest, WideRowsAreTrimmedAsAColumnByColumnScanTrimsThem) {
  const struct {
    const char* what;
    Real scale;
    molecule::Atom earlier, atom;
    bool farLeftEnd;  // each screen row's left end lies more than 2100 columns off the screen
  } cases[] = {
      // Rows run some 3000 columns past each screen edge. The earlier atom hides a stretch of
      // every screen row from far off the left edge to inside the screen, but not the row's
      // far left end; only the ends of a row are trimmed, so the hidden stretch on the screen
      // is painted as well.
      {"hidden far out and into the screen", 2.32L, MakeAtom(-520, -700, 0, 520),
       MakeAtom(0, 0, 0, 1000), true},
      // Inside a larger atom that it touches at the front of its middle row: the rows are
      // hidden but for a few points near that touch, far from either end.
      {"touching from inside", 30.0L, MakeAtom(0, 2, 0, 102), MakeAtom(0, 0, 0, 100), false},
      {"nearly touching from inside", 30.0L, MakeAtom(1, 2, -1, 102), MakeAtom(0, 0, 0, 100),
       false},
  };
  for (const auto& c : cases) {
    settings.scale = c.scale;
    mol.atomCount = 2;
    mol.atoms[0] = c.earlier;
    mol.atoms[1] = c.atom;
    Paint(2);
    Disk disk = DiskOf(c.atom, settings);
    int xc = static_cast<int>(std::nearbyint(c.atom.x / disk.h));
    int zc = static_cast<int>(std::nearbyint(c.atom.z * disk.k));
    if (c.farLeftEnd) {
      ASSERT_FALSE(VisibleAt(c.atom, c.earlier, disk, 0, -settings.centreX - 2100));
      ASSERT_FALSE(VisibleAt(c.atom, c.earlier, disk, 0, -settings.centreX + 20));
    }
    int painted = 0;
    for (int y = 0; y < Height; ++y) {
      long long j = settings.centreY - y - zc;
      long long first = 1;  // the painted columns of the row, none by default
      long long last = 0;
      if (std::llabs(j) <= disk.rows) {
        if (auto ends = VisibleEnds(c.atom, c.earlier, disk, j)) {
          first = ends->first;
          last = ends->second;
        }
      }
      if (c.farLeftEnd) {
        ASSERT_LT(first, -settings.centreX - 2100) << c.what << " " << y;
      }
      for (int x = 0; x < Width; ++x) {
        long long i = x - settings.centreX - xc;
        bool inside = i >= first && i <= last;
        ASSERT_EQ(At(x, y) != Untouched, inside) << c.what << " " << x << "," << y;
        painted += inside;
      }
    }
    EXPECT_GT(painted, 0) << c.what;
  }
}

TEST_F(SpaceFillingTest, AtomsInsideAnEarlierAtomPaintNothing) {
  mol.atomCount = 3;
  mol.atoms[0] = MakeAtom(0, 0, 0, 200);
  mol.atoms[1] = MakeAtom(10, -10, 10, 50);
  mol.atoms[2] = MakeAtom(-30, -30, 0, 0);
  Paint(2);
  EXPECT_EQ(Painted(), 0);
  Paint(3);
  EXPECT_EQ(Painted(), 0);
}

TEST_F(SpaceFillingTest, TinyAtomsPaintTheCentreRow) {
  const struct {
    int radius;
    int pixels;
  } cases[] = {{0, 1}, {2, 1}, {3, 3}};  // rk 0, 0.6 and 0.9 pixels: W = 0, 0 and 1
  for (const auto& c : cases) {
    mol.atomCount = 1;
    mol.atoms[0] = MakeAtom(100, 0, 100, c.radius);
    Paint(1);
    EXPECT_EQ(Painted(), c.pixels) << c.radius;
    EXPECT_NE(At(359, 144), Untouched) << c.radius;  // 320 + Round(39.2), 174 - 30
  }
  // Radius 0: the normal is the zero vector, so the one pixel is dark whatever the light.
  mol.atoms[0] = MakeAtom(100, 0, 100, 0);
  settings.light = {100.0L, -6000.0L, 100.0L};
  Paint(1);
  EXPECT_EQ(At(359, 144), settings.darkColour);
}

TEST_F(SpaceFillingTest, RimPointJustOutsideTheSphereLiesOnItsOutline) {
  // The bottom row of this atom has one pixel, and rounding leaves r * r - dz * dz a little
  // below zero there: the point is taken on the outline, facing straight down.
  mol.atomCount = 1;
  mol.atoms[0] = MakeAtom(0, -25, 0, 239);
  Disk disk = DiskOf(mol.atoms[0], settings);
  ASSERT_EQ(disk.rows, 72);
  Real dz = -72.0L / disk.k;
  ASSERT_LT(239.0L * 239.0L - dz * dz, 0.0L);
  settings.light = {0.0L, -25.0L, -100000.0L};  // straight below
  Paint(1);
  EXPECT_EQ(At(320, 174 + 72), settings.atomColour);
}

TEST_F(SpaceFillingTest, DitherThresholds) {
  const struct {
    int x, y, threshold;
  } cells[] = {{0, 0, 0}, {1, 0, 12}, {0, 1, 8}, {3, 3, 5}, {5, 6, 14}, {-1, -1, 5}, {-4, -3, 8}};
  for (const auto& c : cells) {
    EXPECT_EQ(DitherThreshold(c.x, c.y), c.threshold) << c.x << "," << c.y;
  }
}

TEST_F(SpaceFillingTest, BrightnessLightsTheCellsBelowIt) {
  const struct {
    Real diffuse16, highlight16;
    int dark, atom, white;  // cells of a 4 x 4 block in each colour
  } cases[] = {
      {16.0L, 0.0L, 0, 16, 0}, {8.0L, 0.0L, 8, 8, 0},  {0.0L, 0.0L, 16, 0, 0},
      {-8.0L, 0.0L, 16, 0, 0}, {16.0L, 8.0L, 0, 8, 8}, {0.0L, 16.0L, 0, 0, 16},
      {0.5L, 0.0L, 15, 1, 0},  {8.0L, 4.0L, 8, 4, 4},  {0.0L, -3.0L, 16, 0, 0},
  };
  for (const auto& c : cases) {
    int counts[16] = {};
    for (int x = 0; x < 4; ++x) {
      for (int y = 0; y < 4; ++y) {
        ++counts[ShadedColour(x, y, c.diffuse16, c.highlight16, settings)];
      }
    }
    EXPECT_EQ(counts[0], c.dark) << static_cast<double>(c.diffuse16);
    EXPECT_EQ(counts[1], c.atom) << static_cast<double>(c.diffuse16);
    EXPECT_EQ(counts[15], c.white) << static_cast<double>(c.diffuse16);
  }
}

TEST_F(SpaceFillingTest, LightFromBehindLeavesEveryCellDark) {
  mol.atomCount = 1;
  mol.atoms[0] = MakeAtom(0, 0, 0, 100);
  settings.light = {0.0L, 1000000.0L, 0.0L};
  settings.reflection = true;
  settings.matteness = 1.0L;
  settings.matteOffset = 0.0L;
  Paint(1);
  EXPECT_GT(Painted(), 1000);
  EXPECT_EQ(Counted(settings.darkColour), Painted());
}

TEST_F(SpaceFillingTest, LightFromTheFrontLightsTheWholeCentre) {
  mol.atomCount = 1;
  mol.atoms[0] = MakeAtom(0, 0, 0, 100);
  settings.light = {0.0L, -1.0e12L, 0.0L};
  Paint(1);
  for (int x = 318; x < 322; ++x) {
    for (int y = 172; y < 176; ++y) {
      EXPECT_EQ(At(x, y), settings.atomColour) << x << "," << y;
    }
  }
  EXPECT_EQ(Counted(15), 0);
}

// The cosine between the mirrored light ray and the eye at screen pixel (x, y) of an atom at
// the origin, worked out with plain vector algebra.
Real MirrorCosine(const molecule::Atom& atom, const ViewSettings& s, int x, int y) {
  Disk disk = DiskOf(atom, s);
  Real dx = (x - s.centreX) * disk.h;
  Real dz = (s.centreY - y) / disk.k;
  Real dy =
      -std::sqrt(std::max(static_cast<Real>(atom.radius) * atom.radius - dz * dz - dx * dx, 0.0L));
  Real n[3] = {dx, dy, dz};
  Real l[3] = {s.light.x - dx, s.light.y - dy, s.light.z - dz};
  Real e[3] = {s.eye.x - dx, s.eye.y - dy, s.eye.z - dz};
  auto unit = [](Real* v) {
    Real len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int a = 0; a < 3; ++a) {
      v[a] /= len;
    }
  };
  unit(n);
  unit(l);
  unit(e);
  Real ln = l[0] * n[0] + l[1] * n[1] + l[2] * n[2];
  Real m[3] = {2 * ln * n[0] - l[0], 2 * ln * n[1] - l[1], 2 * ln * n[2] - l[2]};
  unit(m);
  return m[0] * e[0] + m[1] * e[1] + m[2] * e[2];
}

TEST_F(SpaceFillingTest, HighlightFollowsTheMatteness) {
  mol.atomCount = 1;
  mol.atoms[0] = MakeAtom(0, 0, 0, 100);
  settings.light = {0.0L, -6000.0L, 0.0L};  // at the eye: the highlight sits at the centre
  settings.reflection = true;
  int white[2] = {0, 0};
  const Real percents[2] = {100.0L, 1.0L};
  for (int run = 0; run < 2; ++run) {
    settings.matteness = percents[run] / 100.0L;
    settings.matteOffset = 1.0L / settings.matteness - 1.0L;
    Paint(1);
    EXPECT_EQ(At(320, 174), 15);
    white[run] = Counted(15);
    for (int y = 0; y < Height; ++y) {
      for (int x = 0; x < Width; ++x) {
        if (At(x, y) == Untouched) {
          continue;
        }
        Real rr = MirrorCosine(mol.atoms[0], settings, x, y);
        Real highlight16 = (rr / settings.matteness - settings.matteOffset) * 16.0L;
        int threshold = DitherThreshold(x, y);
        if (std::fabs(highlight16 - threshold) > 1e-6L) {
          EXPECT_EQ(At(x, y) == 15, highlight16 > threshold) << x << "," << y;
        }
        if (run == 1 && At(x, y) == 15) {
          EXPECT_GT(rr, 0.99L);
        }
      }
    }
  }
  EXPECT_GT(white[0], 4 * white[1]);
  EXPECT_GT(white[1], 0);
}

TEST_F(SpaceFillingTest, HugeAtomsFillTheScreenAndHiddenWideRowsStayUnpainted) {
  // Rows of these atoms are more than 20000 pixels wide.
  settings.scale = 0.6L;
  settings.eyeDistance = 3000.0L;
  settings.eye = {0.0L, -3000.0L, 0.0L};
  mol.atomCount = 2;
  mol.atoms[0] = MakeAtom(0, 0, 0, 40000);
  mol.atoms[1] = MakeAtom(0, 0, 0, 30000);
  Paint(1);
  EXPECT_EQ(Painted(), Width * Height);
  Paint(2);
  EXPECT_EQ(Painted(), 0);
}

TEST_F(SpaceFillingTest, AtomsAtOrBehindTheEyeAreNotPainted) {
  const struct {
    int y;
    bool painted;
  } cases[] = {{-6000, false}, {-7000, false}, {-5999, true}};
  for (const auto& c : cases) {
    mol.atomCount = 1;
    mol.atoms[0] = MakeAtom(0, static_cast<std::int16_t>(c.y), 0, 100);
    Paint(1);
    // Just in front of the eye the atom is 180000 pixels high and covers the whole screen.
    EXPECT_EQ(Painted(), c.painted ? Width * Height : 0) << c.y;
  }
}

TEST_F(SpaceFillingTest, NeighbourListHoldsEarlierIntersectingAtoms) {
  mol.atomCount = 5;
  mol.atoms[0] = MakeAtom(0, 0, 0, 100);
  mol.atoms[1] = MakeAtom(300, 0, 0, 100);
  mol.atoms[2] = MakeAtom(-32768, 0, 0, 65535);  // far, but huge: yes
  mol.atoms[3] = MakeAtom(150, 0, 0, 50);        // touches atoms 1 and 2 exactly
  mol.atoms[4] = MakeAtom(150, 0, 0, 60);        // the atom drawn: overlaps 1, 2, 3 and 4
  NeighbourList list = BuildNeighbourList(mol, 5);
  ASSERT_EQ(list.count, 4);
  EXPECT_EQ(list.atoms[0], 1);
  EXPECT_EQ(list.atoms[1], 2);
  EXPECT_EQ(list.atoms[2], 3);
  EXPECT_EQ(list.atoms[3], 4);
  EXPECT_EQ(BuildNeighbourList(mol, 4).count, 1);  // touching is not intersecting
  EXPECT_EQ(BuildNeighbourList(mol, 1).count, 0);
}

}  // namespace
}  // namespace vistal
