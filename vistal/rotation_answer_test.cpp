/*
 * Checks the rotation answer against a table of answers and their turns, and checks one atom
 * turned by two quarter turns in order.
 */
#include "vistal/rotation_answer.h"

#include <gtest/gtest.h>

#include <string>

namespace vistal {
namespace {

// The turns of an answer written as "X45 Y15" for comparison.
std::string Describe(std::string_view answer) {
  std::string text;
  for (const Rotation& rotation : ParseRotations(answer)) {
    if (!text.empty()) {
      text += ' ';
    }
    text += rotation.axis;
    // Degrees are printed as whole numbers, which every angle in the table is.
    text += std::to_string(static_cast<long long>(rotation.degrees));
  }
  return text;
}

TEST(RotationAnswerTest, AnswersGiveTheirTurnsInOrder) {
  const struct {
    const char* answer;
    const char* turns;
  } cases[] = {
      {"x45y15", "X45 Y15"},
      {"y15x45", "Y15 X45"},
      {"X90", "X90"},
      {"x90", "X90"},
      {"x45y", "X45 Y0"},
      {"45", ""},
      {"", ""},
      {"z-30", "Z30"},
      {"x4.5", "X45"},
      {"x 4 5", "X45"},
      {"ab x1b2 Z", "X12 Z0"},
      {"xyz", "X0 Y0 Z0"},
  };
  for (const auto& c : cases) {
    // Streaming the answer with a failure names the row that failed.
    EXPECT_EQ(Describe(c.answer), c.turns) << c.answer;
  }
}

TEST(RotationAnswerTest, ApplyTurnsTheMolecule) {
  molecule::Molecule m;
  // With one atom in use, the turns touch only atoms[0].
  m.atomCount = 1;
  m.atoms[0].x = 10;
  m.atoms[0].y = 20;
  m.atoms[0].z = 30;
  ApplyRotations(m, "x90z90");  // (10, 20, 30) -> (10, 30, -20) -> (30, -10, -20)
  EXPECT_EQ(m.atoms[0].x, 30);
  EXPECT_EQ(m.atoms[0].y, -10);
  EXPECT_EQ(m.atoms[0].z, -20);
}

}  // namespace
}  // namespace vistal
