// The atom list as tebix shows it.
#pragma once

#include <string>

#include "molecule/molecule.h"

namespace tebix {

// The listing line of atom k, without its line break: k in 2 columns, ". ", the element
// right-aligned in 2 columns, then x, y, z (signed) and the radius (unsigned), each after a
// blank in 4 columns; a wider number is written in full.
std::string ListingLine(unsigned k, const molecule::Atom& atom);

}  // namespace tebix
