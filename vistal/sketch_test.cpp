/*
 * Checks SketchOutline on a 639 x 349 mode with the eye 6000 pm away. It covers outline centres
 * and radii for chosen atoms, and the atoms it refuses.
 */
#include "vistal/sketch.h"

#include <gtest/gtest.h>

#include "tests/support/atoms.h"
#include "vistal/scene.h"

namespace vistal {
namespace {

using testing_support::MakeAtom;

// Fills in the screen geometry and sets only scale and eye distance; the other fields keep their
// defaults.
ViewSettings Settings(Real scale, Real eyeDistance) {
  ViewSettings settings;
  SetScreenGeometry(settings, 639, 349);
  settings.scale = scale;
  settings.eyeDistance = eyeDistance;
  return settings;
}

TEST(SketchTest, OutlinesOfAtoms) {
  // In the first row f = 0.3 and rs = 30, so yRadius = 30 - 2 = 28. With aspect 0.7646,
  // Round(39.2) = 39 gives xRadius 37 and x = 320 + 39 = 359.
  const struct {
    const char* what;
    Real scale;
    int x, y, z, radius;
    int cx, cy, rx, ry;
  } cases[] = {
      {"f 0.3, rs 30", 0.3L, 100, 0, 0, 100, 359, 174, 37, 28},
      {"half size at depth D", 0.3L, 0, 6000, 0, 200, 320, 174, 37, 28},
      {"up and left", 0.3L, -100, 0, 100, 100, 281, 144, 37, 28},
      {"rs 2: radii 1 and 0", 0.02L, 0, 0, 0, 100, 320, 174, 1, 0},
      {"radii below zero drawn as 0", 0.02L, 0, 0, 0, 10, 320, 174, 0, 0},
      // The centre lies beyond 16 bits, but the outline's left end is on the screen.
      {"centre far off the screen", 167.0L, 150, 0, 0, 150, 33081, 174, 32759, 25048},
  };
  for (const auto& c : cases) {
    std::optional<SketchEllipse> e =
        SketchOutline(MakeAtom(c.x, c.y, c.z, c.radius), Settings(c.scale, 6000.0L));
    ASSERT_TRUE(e.has_value()) << c.what;
    EXPECT_EQ(e->x, c.cx) << c.what;
    EXPECT_EQ(e->y, c.cy) << c.what;
    EXPECT_EQ(e->xRadius, c.rx) << c.what;
    EXPECT_EQ(e->yRadius, c.ry) << c.what;
  }
}

TEST(SketchTest, AtomsAtOrBehindTheEyeOrBeyondTheScreenRangeAreNotDrawn) {
  ViewSettings settings = Settings(0.3L, 6000.0L);
  // Depth -6000 + 6000 is 0 and -7000 gives -1000, so both atoms are at or behind the eye.
  EXPECT_FALSE(SketchOutline(MakeAtom(0, -6000, 0, 100), settings));
  EXPECT_FALSE(SketchOutline(MakeAtom(0, -7000, 0, 100), settings));
  // Just in front of the eye the outline would be billions of pixels wide.
  settings.scale = 3000.0L;
  EXPECT_FALSE(SketchOutline(MakeAtom(0, -5999, 0, 100), settings));
  EXPECT_TRUE(SketchOutline(MakeAtom(0, -5000, 0, 100), settings));
}

}  // namespace
}  // namespace vistal
