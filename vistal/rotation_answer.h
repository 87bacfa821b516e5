// The rotation answer of the dialogue, such as "x45y15": a list of turns about the axes.
#pragma once

#include <string_view>
#include <vector>

#include "molecule/molecule.h"
#include "vistal/real.h"

namespace vistal {

// One turn: the axis letter in upper case and the angle in degrees (never negative).
struct Rotation {
  char axis = 'X';
  Real degrees = 0.0L;
};

// The turns an answer names, in the order typed. Each X, Y or Z (either case) starts a turn
// whose angle is all the digits before the next axis letter, joined; other bytes are skipped.
std::vector<Rotation> ParseRotations(std::string_view answer);

// Applies the answer's turns to the molecule, one after the other.
void ApplyRotations(molecule::Molecule& molecule, std::string_view answer);

}  // namespace vistal
