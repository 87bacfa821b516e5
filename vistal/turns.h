// Turning the molecule from the menu: every turn is one more rotation in the cycle's list.
#pragma once

#include <optional>
#include <vector>

#include "vistal/dialogue.h"
#include "vistal/rotation_answer.h"

namespace vistal {

// The PC scan codes of the keys that turn the molecule, delivered after a 0.
namespace scan {
constexpr char Home = 0x47;
constexpr char Up = 0x48;
constexpr char PgUp = 0x49;
constexpr char Left = 0x4B;
constexpr char Right = 0x4D;
constexpr char Down = 0x50;
constexpr char PgDn = 0x51;
}  // namespace scan

// The angle of one turn, degrees.
constexpr int TurnDegrees = 15;

// The rotation a cursor, PgUp or PgDn key adds to the list; nothing for any other scan code.
std::optional<Rotation> TurnForKey(char scanCode);

// Begins the cycle's orientation: the molecule as loaded is turned by the rotations typed,
// which start the list and are kept for Home.
void StartRotations(Viewer& viewer, std::vector<Rotation> typed);

// Appends the turn to the list and turns the molecule by it.
void Turn(Viewer& viewer, const Rotation& rotation);

// Back to the orientation typed in the dialogue; false when the list held nothing more.
bool TurnBack(Viewer& viewer);

// Turns for the cursor keys, PgUp, PgDn and Home, and makes the scene anew; false, with
// nothing changed, for any other key and for Home with nothing turned.
bool TurnByKey(Viewer& viewer, char scanCode);

// The scene of the current orientation, made as the cycle makes it: radii enlarged, atoms
// sorted by depth and centred.
void MakeScene(Viewer& viewer);

}  // namespace vistal
