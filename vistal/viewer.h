// The viewer's main program: the graphics screen, then viewing cycles of dialogue and menu.
#pragma once

#include "vistal/dialogue.h"

namespace vistal {

// Draws the status line, the frame and the menu line of the graphics screen.
void DrawScreenFrame(const Viewer& viewer);

// Draws every atom as a sketch (S) or as the space-filling model (K), in array order.
void DrawMolecule(Viewer& viewer, bool spaceFilling);

// Clears the screen and draws the frame and the molecule again, as a new cycle would show them.
void DrawAgain(Viewer& viewer, bool spaceFilling);

// What the menu loop asks for next.
enum class MenuResult { NextCycle, End };

// The menu loop of one cycle: S, K, N, E, and the keys that turn the molecule. combineTurns:
// the turns typed while a picture is drawn (a key held down) are all taken before the next
// picture, so the picture keeps up with the key; otherwise every turn is drawn.
MenuResult MenuLoop(Viewer& viewer, bool combineTurns);

// Runs the viewer from start-up to the end; the result is the exit code.
int RunViewer();

}  // namespace vistal
