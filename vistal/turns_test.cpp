#include "vistal/turns.h"

#include <gtest/gtest.h>

#include <string>

#include "vistal/scene.h"

namespace vistal {
namespace {

// Nine atoms at uneven places, so that every turn moves them off whole picometres.
molecule::Molecule Sample() {
  molecule::Molecule m;
  m.atomCount = 9;
  for (int k = 0; k < 9; ++k) {
    molecule::Atom& atom = m.atoms[k];
    atom.element = molecule::MakeElement(k % 2 == 0 ? "C" : "H");
    atom.x = static_cast<std::int16_t>(137 * k - 500);
    atom.y = static_cast<std::int16_t>((k * 311) % 700 - 350);
    atom.z = static_cast<std::int16_t>((k * 173) % 430 - 200);
    atom.radius = static_cast<std::uint16_t>(60 + 7 * k);
  }
  return m;
}

// The scene a user gets by typing the whole rotation answer in the dialogue.
molecule::Molecule TypedScene(const std::string& answer) {
  molecule::Molecule m = Sample();
  ApplyRotations(m, answer);
  ScaleRadii(m);
  SortByDepth(m);
  CentreMolecule(m);
  return m;
}

Viewer Started(const std::string& answer) {
  Viewer viewer;
  viewer.molecule = Sample();
  StartRotations(viewer, ParseRotations(answer));
  MakeScene(viewer);
  return viewer;
}

// The rotation list as an answer typed in the dialogue.
std::string Answer(const std::vector<Rotation>& rotations) {
  std::string answer;
  for (const Rotation& rotation : rotations) {
    answer += static_cast<char>(rotation.axis - 'X' + 'x');
    answer += std::to_string(static_cast<int>(rotation.degrees));
  }
  return answer;
}

TEST(TurnTest, EachKeyTurnsAboutItsScreenAxis) {
  const struct {
    char scanCode;
    char axis;
    int degrees;
  } cases[] = {
      {scan::Left, 'Z', 15},  {scan::Right, 'Z', 345}, {scan::Up, 'X', 15},
      {scan::Down, 'X', 345}, {scan::PgUp, 'Y', 15},   {scan::PgDn, 'Y', 345},
  };
  for (const auto& c : cases) {
    std::optional<Rotation> turn = TurnForKey(c.scanCode);
    ASSERT_TRUE(turn.has_value()) << int{c.scanCode};
    EXPECT_EQ(turn->axis, c.axis);
    EXPECT_EQ(turn->degrees, c.degrees);
  }
  for (char other : {scan::Home, char{0x4F}, char{0x3B}, 'S', char{0}}) {  // Home, End, F1, Del
    EXPECT_FALSE(TurnForKey(other).has_value()) << int{other};
  }
}

// The near side of the molecule (toward the eye, -y) moves the way the arrow points; x runs
// to the right on the screen and z upward. PgUp turns the picture anticlockwise.
TEST(TurnTest, TheNearSideMovesTheWayTheArrowPoints) {
  const struct {
    char scanCode;
    molecule::Atom start;
    int dx;  // sign of the change of x, z
    int dz;
  } cases[] = {
      {scan::Right, {{}, 0, -1000, 0, 0}, 1, 0}, {scan::Left, {{}, 0, -1000, 0, 0}, -1, 0},
      {scan::Up, {{}, 0, -1000, 0, 0}, 0, 1},    {scan::Down, {{}, 0, -1000, 0, 0}, 0, -1},
      {scan::PgUp, {{}, 1000, 0, 0, 0}, -1, 1},  {scan::PgDn, {{}, 1000, 0, 0, 0}, -1, -1},
      {scan::PgUp, {{}, 0, 0, 1000, 0}, -1, -1}, {scan::PgDn, {{}, 0, 0, 1000, 0}, 1, -1},
  };
  for (const auto& c : cases) {
    molecule::Molecule m;
    m.atomCount = 1;
    m.atoms[0] = c.start;
    std::optional<Rotation> turn = TurnForKey(c.scanCode);
    ASSERT_TRUE(turn.has_value());
    RotateMolecule(m, turn->axis, turn->degrees);
    const int dx = m.atoms[0].x - c.start.x;
    const int dz = m.atoms[0].z - c.start.z;
    EXPECT_EQ((dx > 0) - (dx < 0), c.dx) << int{c.scanCode} << " x " << m.atoms[0].x;
    EXPECT_EQ((dz > 0) - (dz < 0), c.dz) << int{c.scanCode} << " z " << m.atoms[0].z;
  }
}

TEST(TurnTest, TurnsGiveTheSceneOfTheLongerTypedAnswer) {
  Viewer viewer = Started("x20y45");
  EXPECT_EQ(molecule::EncodeMolecule(viewer.molecule),
            molecule::EncodeMolecule(TypedScene("x20y45")));
  const char keys[] = {scan::Right, scan::Right, scan::Up,   scan::PgDn,
                       scan::Left,  scan::Down,  scan::PgUp, scan::Right};
  std::string answer = "x20y45";
  for (char key : keys) {
    std::optional<Rotation> turn = TurnForKey(key);
    ASSERT_TRUE(turn.has_value());
    Turn(viewer, *turn);
    MakeScene(viewer);
    answer = Answer(viewer.rotations);
    ASSERT_EQ(molecule::EncodeMolecule(viewer.molecule),
              molecule::EncodeMolecule(TypedScene(answer)))
        << answer;
  }
  EXPECT_EQ(answer, "x20y45z345z345x15y345z15x345y15z345");
  // Right and Left do not cancel out exactly: each turn rounds to whole picometres.
  EXPECT_NE(molecule::EncodeMolecule(TypedScene("x20y45z345z15")),
            molecule::EncodeMolecule(TypedScene("x20y45")));
}

TEST(TurnTest, HomeGoesBackToTheTypedOrientation) {
  Viewer viewer = Started("y30");
  EXPECT_FALSE(TurnBack(viewer));  // nothing turned yet
  Turn(viewer, *TurnForKey(scan::Up));
  Turn(viewer, *TurnForKey(scan::Left));
  EXPECT_TRUE(TurnBack(viewer));
  MakeScene(viewer);
  EXPECT_EQ(Answer(viewer.rotations), "y30");
  EXPECT_EQ(viewer.typedRotations, 1U);
  EXPECT_EQ(molecule::EncodeMolecule(viewer.molecule), molecule::EncodeMolecule(TypedScene("y30")));
  EXPECT_FALSE(TurnBack(viewer));
}

}  // namespace
}  // namespace vistal
