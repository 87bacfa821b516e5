// The molecule record and its file (".ZEV"), shared by tebix and vistal.
//
// API in short:
//   Molecule m;                                  one record: atomCount and 50 atom slots
//   m.atoms[k - 1]                               atom k (1-based in the dialogues)
//   ElementText(atom.element)                    the symbol as text ("C", "CL", "")
//   MakeElement("CL")                            a symbol from text (first two bytes kept)
//   dos::LoadResult r = LoadMolecule(name, m);   reads the file (name used as given, after
//                                                dos::ResolvePath); r.opened && r.error == 0
//                                                means m holds the file's molecule
//   dos::SaveResult s = SaveMolecule(name, m);   writes the first 2 + 11 x atomCount bytes
//   EncodeMolecule(m) / DecodeMolecule(bytes)    the 552-byte record as bytes, and back
//   FileLength(m)                                2 + 11 x atomCount, the bytes a save writes
//   WithDefaultExtension(name)                   ".ZEV" appended to a name without a dot
//
// The file is the record cut after the last atom in use, all integers little-endian:
// count (u16), then per atom: length byte, two character bytes, x, y, z (s16), radius (u16).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos/files.h"

namespace molecule {

// The number of atom slots in the record.
constexpr int MaxAtoms = 50;

// Bytes of one atom in the file.
constexpr std::size_t AtomSize = 11;

// Bytes of the whole record: the count and 50 atom slots.
constexpr std::size_t RecordSize = 2 + AtomSize * MaxAtoms;

// An element symbol as stored: a length byte and two character bytes. The bytes are kept as
// read, so a loaded symbol is saved again byte for byte.
struct ElementSymbol {
  std::uint8_t length = 0;          // characters in use: 0, 1 or 2 (larger values read as 2)
  std::array<char, 2> chars{0, 0};  // code page 437; bytes beyond length carry no meaning
};

// One atom: its symbol, the position of its centre and its radius, in picometres.
struct Atom {
  ElementSymbol element;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t z = 0;
  std::uint16_t radius = 0;
};

// One molecule: atoms[0 .. atomCount - 1] are atoms 1 .. atomCount; the other slots are ignored.
struct Molecule {
  std::uint16_t atomCount = 0;
  std::array<Atom, MaxAtoms> atoms{};
};

// The symbol's characters in use (at most two).
std::string_view ElementText(const ElementSymbol& element);

// A symbol holding the first two bytes of text; unused character bytes are 0.
ElementSymbol MakeElement(std::string_view text);

// The whole 552-byte record as bytes, little-endian; the count is written as it stands.
std::array<std::uint8_t, RecordSize> EncodeMolecule(const Molecule& molecule);

// The bytes a save writes: 2 + 11 x atomCount, the count taken as at most 50.
std::size_t FileLength(const Molecule& molecule);

// The molecule held by the bytes of a file (only the first 552 are looked at). A file that
// does not fit the record is read as far as it goes: slots it does not reach stay empty, and
// atomCount is limited to 50 and to the whole atom records present (a file shorter than two
// bytes holds no atoms).
Molecule DecodeMolecule(std::span<const std::uint8_t> bytes);

// Loads the named molecule file into molecule; on failure (not opened, or result.error set)
// the molecule is left unchanged.
dos::LoadResult LoadMolecule(std::string_view name, Molecule& molecule);

// Saves the molecule under the name: the first FileLength(molecule) bytes of the record.
dos::SaveResult SaveMolecule(std::string_view name, const Molecule& molecule);

// The longest file name the dialogues keep.
constexpr std::size_t MaxNameLength = 64;

// The name with ".ZEV" appended when it holds no "." anywhere, cut to maxLength characters
// (std::string::npos: not cut).
std::string WithDefaultExtension(std::string_view name, std::size_t maxLength = MaxNameLength);

}  // namespace molecule
