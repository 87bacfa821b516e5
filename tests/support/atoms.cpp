/*
 * Builds an atom record for tests from plain ints and a symbol, narrowing position and radius to
 * the record's 16-bit fields.
 */
#include "tests/support/atoms.h"

#include <cstdint>

namespace testing_support {

molecule::Atom MakeAtom(int x, int y, int z, int radius, std::string_view element) {
  molecule::Atom atom;
  atom.element = molecule::MakeElement(element);
  atom.x = static_cast<std::int16_t>(x);
  atom.y = static_cast<std::int16_t>(y);
  atom.z = static_cast<std::int16_t>(z);
  atom.radius = static_cast<std::uint16_t>(radius);
  return atom;
}

}  // namespace testing_support
