// Atoms for tests of the molecule and of the pictures made of it.
#pragma once

#include <string_view>

#include "molecule/molecule.h"

namespace testing_support {

// An atom at (x, y, z) with the radius (none unless told), all in picometres, and the symbol
// given (carbon unless told); the values are cut to the record's 16-bit fields.
molecule::Atom MakeAtom(int x, int y, int z, int radius = 0, std::string_view element = "C");

}  // namespace testing_support
