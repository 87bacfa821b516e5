// The two conversions between the library's atoms and the molecule record, and the check of a
// molecule file's bytes: pure functions, each giving its result or the reason it refuses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "molecule/molecule.h"
#include "zevconv/chem_library.h"

namespace zevconv {

// Which radius an imported atom gets.
enum class RadiusKind {
  Covalent,     // the covalent radius
  VanDerWaals,  // the van der Waals radius divided by 1.5 (the viewer enlarges radii by 1.5)
};

// How atoms become a molecule record.
struct ImportSettings {
  RadiusKind radius = RadiusKind::Covalent;
  bool heavyAtomsOnly = false;  // hydrogens dropped
  bool centre = false;          // the centroid moved to the origin first
};

// What an import gave: the record, or the reason it was refused.
struct ImportResult {
  bool ok = false;
  molecule::Molecule molecule;
  std::string message;  // why it was refused (one sentence, no file name)
};

// The atoms as a molecule record: coordinates in whole picometres (nearest, a tie to the even
// neighbour), the symbol upper-cased, the radius from the element table. Refused: no atoms,
// an atom that names no element, more than 50 atoms, a coordinate beyond 16 bits.
ImportResult ImportAtoms(const std::vector<ChemAtom>& atoms, const ImportSettings& settings);

// What an export gave: the library's atoms, or the reason it was refused.
struct ExportResult {
  bool ok = false;
  std::vector<ChemAtom> atoms;
  std::string message;  // why it was refused (one sentence, no file name)
};

// The record's atoms in angstrom, each stored symbol read as an element ("CL" is chlorine).
// Refused: no atoms, a symbol that is no element.
ExportResult ExportAtoms(const molecule::Molecule& molecule);

// Why the bytes of a molecule file do not fit the record ("" when they do): shorter than its
// count, a count above 50, longer than the record. fileSize is the whole file's size; bytes
// holds its start (at least the record's 552 bytes where the file has them).
std::string RecordMisfit(std::span<const std::uint8_t> bytes, std::size_t fileSize);

}  // namespace zevconv
