// The text dialogue of one viewing cycle: file, rotation, magnification and lighting.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "molecule/molecule.h"
#include "vistal/rotation_answer.h"
#include "vistal/view_settings.h"

namespace vistal {

// What the viewer keeps for its whole run.
struct Viewer {
  molecule::Molecule molecule;          // loaded afresh in every cycle, then changed in memory;
                                        // made anew from `turned` after every turn
  ViewSettings settings;                // the viewing parameters
  std::string moleculeFileName;         // the first name answered in the latest cycle
  std::vector<Rotation> rotations;      // the cycle's rotations: those typed, then the turns
  std::size_t typedRotations = 0;       // how many of them were typed
  molecule::Molecule typedOrientation;  // as loaded, turned by the rotations typed
  molecule::Molecule turned;            // as loaded, turned by every rotation of the list
};

// Loads the named file into the molecule. False, with nothing changed, when it cannot be
// opened; a failure after opening ends the program with the fatal error report.
bool ReadMoleculeFile(std::string_view name, molecule::Molecule& molecule);

// Sets the magnification settings for factor m (> 0): scale, eye distance and eye.
void SetMagnification(ViewSettings& settings, Real m);

// Sets the reflection settings for a matteness percentage: off below 1 %, at most 100 %.
void SetMatteness(ViewSettings& settings, Real percent);

// Runs the dialogue of one cycle: loads the molecule, turns it, scales its radii and fills
// the settings from the answers.
void ViewDialogue(Viewer& viewer);

}  // namespace vistal
