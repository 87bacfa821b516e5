#include "vistal/turns.h"

#include <utility>

#include "vistal/scene.h"

namespace vistal {

// The screen's axes in the molecule's frame: x runs to the right, z upward and y away from the
// eye, which looks along +y. So the screen's vertical axis is z, its horizontal axis x and
// the line of sight y.
//
// A key moves the near side of the molecule the way its arrow points (as if that side were
// taken in hand and pushed): Right brings the near side to the right. A positive turn about
// z takes (x, y) to (x c + y s, -x s + y c): the near point (0, -1) goes to (-s, -c), to the
// left. So Left is z by 15 and Right z by -15, which the list holds as 345, since angles are
// never negative. About x, (y, z) goes to (y c + z s, -y s + z c): the near point (-1, 0)
// goes to (-c, s), upward, so Up is x by 15 and Down x by 345. About y, (x, z) goes to
// (x c - z s, x s + z c): the point on the right rises, the picture turns anticlockwise; PgUp
// turns it anticlockwise (y by 15), PgDn clockwise (y by 345).
std::optional<Rotation> TurnForKey(char scanCode) {
  constexpr Real Forward = TurnDegrees;
  constexpr Real Backward = 360 - TurnDegrees;
  switch (scanCode) {
    case scan::Left:
      return Rotation{'Z', Forward};
    case scan::Right:
      return Rotation{'Z', Backward};
    case scan::Up:
      return Rotation{'X', Forward};
    case scan::Down:
      return Rotation{'X', Backward};
    case scan::PgUp:
      return Rotation{'Y', Forward};
    case scan::PgDn:
      return Rotation{'Y', Backward};
    default:
      return std::nullopt;
  }
}

void StartRotations(Viewer& viewer, std::vector<Rotation> typed) {
  for (const Rotation& rotation : typed) {
    RotateMolecule(viewer.molecule, rotation.axis, rotation.degrees);
  }
  viewer.rotations = std::move(typed);
  viewer.typedRotations = viewer.rotations.size();
  viewer.typedOrientation = viewer.molecule;
  viewer.turned = viewer.molecule;
}

// Turning the molecule kept from the last turn by one more rotation gives the same atoms as
// turning the molecule as loaded by the whole list: every rotation works on the coordinates
// the one before it left, rounded to whole picometres either way.
void Turn(Viewer& viewer, const Rotation& rotation) {
  viewer.rotations.push_back(rotation);
  RotateMolecule(viewer.turned, rotation.axis, rotation.degrees);
}

bool TurnBack(Viewer& viewer) {
  if (viewer.rotations.size() == viewer.typedRotations) {
    return false;
  }
  viewer.rotations.resize(viewer.typedRotations);
  viewer.turned = viewer.typedOrientation;
  return true;
}

bool TurnByKey(Viewer& viewer, char scanCode) {
  std::optional<Rotation> turn = TurnForKey(scanCode);
  if (turn.has_value()) {
    Turn(viewer, *turn);
  } else if (scanCode != scan::Home || !TurnBack(viewer)) {
    return false;
  }
  MakeScene(viewer);
  return true;
}

void MakeScene(Viewer& viewer) {
  viewer.molecule = viewer.turned;
  ScaleRadii(viewer.molecule);
  SortByDepth(viewer.molecule);
  CentreMolecule(viewer.molecule);
}

}  // namespace vistal
