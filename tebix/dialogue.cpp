#include "tebix/dialogue.h"

#include <string>
#include <string_view>

#include "platform/console/console.h"
#include "platform/dos/numbers.h"
#include "platform/dos/runerror.h"
#include "platform/dos/text.h"
#include "tebix/listing.h"

namespace tebix {

namespace {

// The second title line: a plain credit of this edition.
constexpr const char* CreditLine = "Freie Neufassung f\x81r Linux";

// The low 16 bits of a number answer, as the 16-bit fields store it.
std::uint16_t Low16(std::int32_t value) {
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFF);
}

// Reads a yes/no or menu key, upper-cased, and ends the line. An extended key (0 and its
// scan code) is one key: its scan code is taken with it, so that it does not stand in front
// of the next answer typed.
char ReadMenuKey() {
  const char key = dos::UpCase(console::ReadWholeKey().key);
  console::WriteLn();
  return key;
}

void WriteTitle() {
  console::TextColor(console::LightBlue);
  console::Write("Tebix      Eingabe von Molek\x81l-Koordinaten");
  console::TextColor(console::LightGray);
  console::WriteLn();
  console::WriteLn(CreditLine);
  console::WriteLn();
}

// Asks for the number of atoms. The record holds 50 atoms; a larger count (a negative
// answer becomes one too, through its low 16 bits) is refused and the question asked again.
std::uint16_t AskAtomCount() {
  for (;;) {
    console::Write("Anzahl der Atome im Molek\x81l: ");
    std::uint16_t count = Low16(dos::ReadWhole());
    if (count <= molecule::MaxAtoms) {
      return count;
    }
    console::WriteLn(
        "H\x94"
        "chstens 50 Atome.");
  }
}

void CorrectionLoop(EntryState& state) {
  while (!state.done) {
    for (unsigned k = 1; k <= state.molecule.atomCount; ++k) {
      console::WriteLn(ListingLine(k, state.molecule.atoms[k - 1]));
    }
    console::Write("Eintrag <A>endern oder Speichern und <E>nde: ");
    state.key = ReadMenuKey();
    if (state.key == 'E') {
      state.done = true;
    } else {
      console::Write("Eintrag Nr. \x84ndern: ");
      state.entry = Low16(dos::ReadWhole());
      if (state.entry >= 1 && state.entry <= state.molecule.atomCount) {
        EnterAtom(state, state.entry);
      }
    }
  }
}

// True when a typed name holds nothing but blanks (or nothing at all).
bool IsBlank(std::string_view name) {
  return name.find_first_not_of(' ') == std::string_view::npos;
}

// Asks for the name and saves the molecule. A name that is empty, or a file that cannot be
// created (a missing folder, a write-protected place, a folder of that name), is asked for
// again, so that the atoms typed are not lost; a write that fails part-way is fatal and
// leaves a former file as it was.
int Save(EntryState& state) {
  for (;;) {
    console::Write("Name des Molek\x81ls zum Speichern: ");
    const std::string typed = console::ReadLine(molecule::MaxNameLength);
    if (IsBlank(typed)) {
      continue;
    }
    state.fileName = molecule::WithDefaultExtension(typed);
    switch (molecule::SaveMolecule(state.fileName, state.molecule)) {
      case dos::SaveResult::Saved:
        console::Flush();
        return 0;
      case dos::SaveResult::CreateFailed:
        console::WriteLn("Fehler beim Schreiben der Datei " + state.fileName);
        break;
      case dos::SaveResult::WriteFailed:
        dos::RunError(dos::DiskWriteError);
    }
  }
}

}  // namespace

void LoadMolecule(EntryState& state) {
  console::Write("Name des Molek\x81ls zum Laden: ");
  state.fileName = molecule::WithDefaultExtension(console::ReadLine(molecule::MaxNameLength));
  dos::LoadResult result = molecule::LoadMolecule(state.fileName, state.molecule);
  if (result.error != 0) {
    dos::RunError(result.error);
  }
  if (!result.opened) {
    dos::RunError(dos::FileNotFound);
  }
  console::WriteLn();
}

void EnterAtom(EntryState& state, std::uint16_t k) {
  molecule::Atom& atom = state.molecule.atoms[k - 1];
  console::WriteLn();
  console::WriteLn("Daten des " + std::to_string(k) + ". Atoms: ");
  console::Write("Name  : ");
  atom.element = molecule::MakeElement(console::ReadLine(2));
  for (char& c : atom.element.chars) {
    c = dos::UpCase(c);
  }
  console::Write("     x: ");
  atom.x = static_cast<std::int16_t>(Low16(dos::ReadWhole()));
  console::Write("     y: ");
  atom.y = static_cast<std::int16_t>(Low16(dos::ReadWhole()));
  console::Write("     z: ");
  atom.z = static_cast<std::int16_t>(Low16(dos::ReadWhole()));
  console::Write("Radius: ");
  atom.radius = Low16(dos::ReadWhole());
}

int Run() {
  EntryState state;
  WriteTitle();
  console::Write("Soll eine Molek\x81l-Datei geladen werden (j/n)? ");
  state.key = ReadMenuKey();
  if (state.key == 'J') {
    LoadMolecule(state);
  } else {
    state.molecule.atomCount = AskAtomCount();
    for (std::uint16_t k = 1; k <= state.molecule.atomCount; ++k) {
      EnterAtom(state, k);
    }
  }
  CorrectionLoop(state);
  return Save(state);
}

}  // namespace tebix
