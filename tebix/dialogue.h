// The dialogue of tebix: type in or load one molecule, correct single atoms, save it.
#pragma once

#include <cstdint>
#include <string>

#include "molecule/molecule.h"

namespace tebix {

// What one run of the dialogue holds.
struct EntryState {
  molecule::Molecule molecule;  // the one molecule of the run
  std::string fileName;         // used for loading and again for saving (at most 64 bytes)
  bool done = false;            // the correction loop is over
  char key = 0;                 // the last key read
  std::uint16_t entry = 0;      // the number of the atom to change
};

// Asks for a file name and loads that molecule file; a failure ends the program with the
// fatal error report carrying the system's error number.
void LoadMolecule(EntryState& state);

// Asks for all five values of atom k (1-based) and stores them in its slot.
void EnterAtom(EntryState& state, std::uint16_t k);

// The whole dialogue, from the title to the saved file; gives the exit code.
int Run();

}  // namespace tebix
