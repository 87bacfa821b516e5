/*
 * Checks the scene geometry with hand-worked cases: rounding, the centre and aspect of a 639 x 349
 * mode, quarter turns and clamping, the stable depth sort, centring, radius growth and element
 * colours.
 */
#include "vistal/scene.h"

#include <gtest/gtest.h>

#include "tests/support/atoms.h"

namespace vistal {
namespace {

using testing_support::MakeAtom;

TEST(SceneTest, RoundGoesHalfToEven) {
  // 2.5 and -2.5 go to 2 and -2, and 3.5 goes to 4: ties take the even neighbour, and other values
  // take the nearest.
  const struct {
    Real value;
    Real rounded;
  } cases[] = {{2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {319.5L, 320}, {174.5L, 174}, {-0.6L, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(Round(c.value), c.rounded) << static_cast<double>(c.value);
  }
  EXPECT_EQ(Trunc(-2.7L), -2.0L);
}

TEST(SceneTest, ScreenCentreTiesGoToTheEvenNeighbour) {
  ViewSettings settings;
  // 639 / 2 = 319.5 rounds to 320, and 349 / 2 = 174.5 rounds to 174; both results are even.
  SetScreenGeometry(settings, 639, 349);
  EXPECT_EQ(settings.centreX, 320);
  EXPECT_EQ(settings.centreY, 174);
  EXPECT_EQ(settings.aspect, 349.0L / 639.0L * 1.4L);
}

TEST(SceneTest, QuarterTurnsAboutEachAxis) {
  // Each row gives the turned (10, 20, 30). 'Q' is no axis, so it leaves the atom unchanged, as 0
  // and 360 degrees do.
  const struct {
    char axis;
    Real degrees;
    int x, y, z;
  } cases[] = {
      {'X', 90, 10, 30, -20}, {'Y', 90, -30, 20, 10}, {'Z', 90, 20, -10, 30},
      {'X', 0, 10, 20, 30},   {'Q', 90, 10, 20, 30},  {'Z', 360, 10, 20, 30},
  };
  for (const auto& c : cases) {
    molecule::Molecule m;
    m.atomCount = 1;
    m.atoms[0] = MakeAtom(10, 20, 30);
    RotateMolecule(m, c.axis, c.degrees);
    EXPECT_EQ(m.atoms[0].x, c.x) << c.axis << c.degrees;
    EXPECT_EQ(m.atoms[0].y, c.y) << c.axis << c.degrees;
    EXPECT_EQ(m.atoms[0].z, c.z) << c.axis << c.degrees;
  }
}

TEST(SceneTest, TurnsPastTheFieldAreHeldAtItsEnds) {
  molecule::Molecule m;
  m.atomCount = 2;
  m.atoms[0] = MakeAtom(0, 30000, 30000);
  m.atoms[1] = MakeAtom(0, -30000, -30000);
  RotateMolecule(m, 'X', 45);  // y would become +-42426
  EXPECT_EQ(m.atoms[0].y, 32767);
  // For z, -30000 sin 45 + 30000 cos 45 cancels to 0, so only y is clamped.
  EXPECT_EQ(m.atoms[0].z, 0);
  EXPECT_EQ(m.atoms[1].y, -32768);
}

TEST(SceneTest, SortByDepthIsStable) {
  molecule::Molecule m;
  m.atomCount = 4;
  m.atoms[0] = MakeAtom(1, 5, 0);
  m.atoms[1] = MakeAtom(2, 9, 0);
  m.atoms[2] = MakeAtom(3, 5, 0);
  m.atoms[3] = MakeAtom(4, 9, 0);
  SortByDepth(m);
  // Depths 5, 9, 5, 9 sort largest first: the two 9s keep their order (x 2, 4), then the 5s (x 1,
  // 3).
  const int order[] = {2, 4, 1, 3};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(m.atoms[k].x, order[k]) << k;
  }
}

TEST(SceneTest, CentringUsesTheRoundedMidpoint) {
  // For -5 and 0 the midpoint -2.5 rounds to -2, giving -3 and 2. For 1 and 4 the midpoint 2.5
  // rounds to 2.
  const struct {
    int a, b;  // x of the two atoms
    int newA, newB;
  } cases[] = {{-5, 0, -3, 2}, {1, 4, -1, 2}, {31000, 32000, -500, 500}, {7, 7, 0, 0}};
  for (const auto& c : cases) {
    molecule::Molecule m;
    m.atomCount = 2;
    m.atoms[0] = MakeAtom(c.a, 10, -10);
    m.atoms[1] = MakeAtom(c.b, 20, 10);
    CentreMolecule(m);
    EXPECT_EQ(m.atoms[0].x, c.newA) << c.a << " " << c.b;
    EXPECT_EQ(m.atoms[1].x, c.newB) << c.a << " " << c.b;
    EXPECT_EQ(m.atoms[0].y, -5);  // midpoint Round(15) = 15
    EXPECT_EQ(m.atoms[1].z, 10);
  }
}

TEST(SceneTest, RadiiGrowByHalfRoundedToEven) {
  // 77 * 1.5 = 115.5 rounds to 116, and 75 * 1.5 = 112.5 rounds to 112. 43690 * 1.5 is exactly
  // 65535, and larger radii stay at 65535.
  const struct {
    int radius, scaled;
  } cases[] = {{77, 116},      {75, 112},      {37, 56},      {0, 0},
               {43690, 65535}, {43691, 65535}, {65535, 65535}};
  for (const auto& c : cases) {
    molecule::Molecule m;
    m.atomCount = 1;
    m.atoms[0] = MakeAtom(0, 0, 0, c.radius);
    ScaleRadii(m);
    EXPECT_EQ(m.atoms[0].radius, c.scaled) << c.radius;
  }
}

TEST(SceneTest, ElementColours) {
  // Matching is case-sensitive, so "Cl" and "c" get the unknown colour 7, as "FE" does.
  const struct {
    const char* element;
    int colour;
  } cases[] = {{"C", 1},  {"H", 9},  {"O", 5}, {"N", 3}, {"CL", 15},
               {"S", 13}, {"Cl", 7}, {"c", 7}, {"", 7},  {"FE", 7}};
  for (const auto& c : cases) {
    ViewSettings settings;
    EXPECT_EQ(ElementColour(MakeAtom(0, 0, 0, 0, c.element), settings), c.colour) << c.element;
    EXPECT_EQ(settings.highlightColour, 15);
    EXPECT_EQ(settings.darkColour, 0);
  }
}

}  // namespace
}  // namespace vistal
