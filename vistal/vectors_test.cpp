/*
 * Checks the vector operations against hand-worked values: zero vectors, a (3, 4, 12) vector of
 * length 13, cosines of 45 and 180 degrees, and one reflection.
 */
#include "vistal/vectors.h"

#include <gtest/gtest.h>

namespace vistal {
namespace {

TEST(VectorsTest, ZeroVectorStaysZeroAndHasNoAngle) {
  Vector3 zero;
  Normalise(zero);
  EXPECT_EQ(zero.x, 0.0L);
  EXPECT_EQ(zero.y, 0.0L);
  EXPECT_EQ(zero.z, 0.0L);
  // The zero argument stays zero after normalising, so the dot product is 0.
  EXPECT_EQ(CosBetween({}, {3.0L, -4.0L, 12.0L}), 0.0L);
  EXPECT_EQ(CosBetween({3.0L, -4.0L, 12.0L}, {}), 0.0L);
}

TEST(VectorsTest, NormaliseAndCosine) {
  Vector3 v{3.0L, 4.0L, 12.0L};
  Normalise(v);
  EXPECT_NEAR(static_cast<double>(v.x), 3.0 / 13.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(v.z), 12.0 / 13.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(CosBetween({1, 0, 0}, {5, 5, 0})), 0.70710678118654752, 1e-15);
  EXPECT_NEAR(static_cast<double>(CosBetween({0, 2, 0}, {0, -7, 0})), -1.0, 1e-15);
}

TEST(VectorsTest, ReflectAboutMirrorsTheVector) {
  // (1, 0, 1) mirrored about the z axis points along (-1, 0, 1); its length is 1 / (v . n).
  Vector3 v{1.0L, 0.0L, 1.0L};
  // Normalised, v is (1, 0, 1) / √2 and n is (0, 0, 1), so v . n = 1/√2 and the result is (-1, 0,
  // -1 + 2).
  ReflectAbout({0.0L, 0.0L, 5.0L}, v);
  EXPECT_NEAR(static_cast<double>(v.x), -1.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(v.y), 0.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(v.z), 1.0, 1e-15);
}

}  // namespace
}  // namespace vistal
