/*
 * Reads a dialogue answer as a list of axis turns and applies them. ParseRotations starts a turn
 * at each axis letter and joins the digits before the next letter into its angle. ApplyRotations
 * hands the turns in order to RotateMolecule, changing the molecule in place.
 */
#include "vistal/rotation_answer.h"

#include <cstdlib>
#include <string>

#include "platform/dos/text.h"
#include "vistal/scene.h"

namespace vistal {

namespace {

bool IsAxisLetter(char c) {
  char upper = dos::UpCase(c);
  return upper == 'X' || upper == 'Y' || upper == 'Z';
}

// The joined digits as degrees, rounded correctly however many there are; none give 0.
Real DigitsAsDegrees(const std::string& digits) {
  if (digits.empty()) {
    return 0.0L;
  }
  return std::strtold(digits.c_str(), nullptr);
}

}  // namespace

std::vector<Rotation> ParseRotations(std::string_view answer) {
  std::vector<Rotation> rotations;
  std::size_t at = 0;
  while (at < answer.size()) {
    if (!IsAxisLetter(answer[at])) {
      ++at;
      continue;
    }
    Rotation rotation;
    rotation.axis = dos::UpCase(answer[at]);
    std::string digits;
    // Only digits are kept, so "z-30" gives 30 and "x4.5" gives 45.
    for (++at; at < answer.size() && !IsAxisLetter(answer[at]); ++at) {
      if (answer[at] >= '0' && answer[at] <= '9') {
        digits += answer[at];
      }
    }
    rotation.degrees = DigitsAsDegrees(digits);
    rotations.push_back(rotation);
  }
  return rotations;
}

void ApplyRotations(molecule::Molecule& molecule, std::string_view answer) {
  for (const Rotation& rotation : ParseRotations(answer)) {
    RotateMolecule(molecule, rotation.axis, rotation.degrees);
  }
}

}  // namespace vistal
