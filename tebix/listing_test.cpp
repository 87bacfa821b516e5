/*
 * Compares each ListingLine result with a whole expected line, so any shift in a column's width or
 * sign fails that case.
 */
#include "tebix/listing.h"

#include <gtest/gtest.h>

#include "tests/support/atoms.h"

namespace tebix {
namespace {

TEST(ListingLine, ColumnsAsTheUserSeesThem) {
  struct Case {
    unsigned k;
    const char* element;
    int x, y, z, radius;
    const char* line;
  };
  // Wider values push the line to the right: 100 takes three columns, and 12345 and -32768 take
  // five or six; y 40000 is expected as -25536 (40000 - 65536), while a radius of 40000 stays as
  // written.
  const Case cases[] = {
      {1, "C", 0, 0, 0, 77, " 1.  C    0    0    0   77"},
      {12, "CL", -150, 80, 0, 100, "12. CL -150   80    0  100"},
      {3, "", -5, 1234, -999, 0, " 3.      -5 1234 -999    0"},
      {50, "H", -1, 40000, -32768, 40000, "50.  H   -1 -25536 -32768 40000"},
      {100, "O", 12345, 0, 0, 65535, "100.  O 12345    0    0 65535"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ListingLine(c.k, testing_support::MakeAtom(c.x, c.y, c.z, c.radius, c.element)),
              c.line);
  }
}

}  // namespace
}  // namespace tebix
