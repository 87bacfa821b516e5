/*
 * Converts the molecule record to and from its little-endian file bytes and passes it through the
 * dos file calls. EncodeMolecule lays out all 50 slots, and SaveMolecule cuts that result at
 * FileLength. LoadMolecule reads into a 552-byte buffer, and DecodeMolecule turns however many
 * bytes arrived back into a record, limiting the count to the whole atoms present.
 */
#include "molecule/molecule.h"

#include <algorithm>

namespace molecule {

namespace {

// Low byte first: 40000 (0x9C40) is stored as 0x40, then 0x9C.
void PutU16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value & 0xFF);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t GetU16(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

// Signed coordinates go out as their 16-bit two's-complement pattern (-1 as 0xFF 0xFF). The length
// byte and both character bytes are written as stored, even bytes beyond the length.
void EncodeAtom(const Atom& atom, std::uint8_t* at) {
  at[0] = atom.element.length;
  at[1] = static_cast<std::uint8_t>(atom.element.chars[0]);
  at[2] = static_cast<std::uint8_t>(atom.element.chars[1]);
  PutU16(at + 3, static_cast<std::uint16_t>(atom.x));
  PutU16(at + 5, static_cast<std::uint16_t>(atom.y));
  PutU16(at + 7, static_cast<std::uint16_t>(atom.z));
  PutU16(at + 9, atom.radius);
}

// Casting the u16 back to int16_t restores the sign, so 0xFFFE reads as -2.
Atom DecodeAtom(const std::uint8_t* at) {
  Atom atom;
  atom.element.length = at[0];
  atom.element.chars = {static_cast<char>(at[1]), static_cast<char>(at[2])};
  atom.x = static_cast<std::int16_t>(GetU16(at + 3));
  atom.y = static_cast<std::int16_t>(GetU16(at + 5));
  atom.z = static_cast<std::int16_t>(GetU16(at + 7));
  atom.radius = GetU16(at + 9);
  return atom;
}

}  // namespace

std::string_view ElementText(const ElementSymbol& element) {
  // A length byte above 2, kept as read, is shown as two characters.
  std::size_t length = std::min<std::size_t>(element.length, element.chars.size());
  return std::string_view(element.chars.data(), length);
}

ElementSymbol MakeElement(std::string_view text) {
  ElementSymbol element;
  // "Carbon" keeps "Ca"; character bytes not reached stay 0 from the default.
  element.length = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), 2));
  for (std::size_t i = 0; i < element.length; ++i) {
    element.chars[i] = text[i];
  }
  return element;
}

std::array<std::uint8_t, RecordSize> EncodeMolecule(const Molecule& molecule) {
  std::array<std::uint8_t, RecordSize> bytes{};
  PutU16(bytes.data(), molecule.atomCount);
  // All 50 slots are encoded whatever atomCount says; FileLength decides how many of them reach
  // the file.
  for (std::size_t k = 0; k < molecule.atoms.size(); ++k) {
    EncodeAtom(molecule.atoms[k], bytes.data() + 2 + AtomSize * k);
  }
  return bytes;
}

std::size_t FileLength(const Molecule& molecule) {
  return 2 + AtomSize * std::min<std::size_t>(molecule.atomCount, MaxAtoms);
}

Molecule DecodeMolecule(std::span<const std::uint8_t> bytes) {
  Molecule molecule;
  // Decode through a zero-filled copy, so the record is never read beyond its end.
  std::array<std::uint8_t, RecordSize> record{};
  std::size_t used = std::min(bytes.size(), RecordSize);
  std::copy_n(bytes.begin(), used, record.begin());
  for (std::size_t k = 0; k < molecule.atoms.size(); ++k) {
    molecule.atoms[k] = DecodeAtom(record.data() + 2 + AtomSize * k);
  }
  // Example: 29 bytes with a stored count of 3 give (29 - 2) / 11 = 2 whole atoms, so atomCount
  // becomes 2. A full 552-byte record gives 50, which also caps any larger stored count such as
  // 0xFFFF.
  std::size_t wholeAtoms = used < 2 ? 0 : (used - 2) / AtomSize;
  std::size_t count = std::min<std::size_t>(GetU16(record.data()), wholeAtoms);
  molecule.atomCount = static_cast<std::uint16_t>(count);
  return molecule;
}

dos::LoadResult LoadMolecule(std::string_view name, Molecule& molecule) {
  std::array<std::uint8_t, RecordSize> record{};
  dos::LoadResult result = dos::LoadFile(name, record);
  // Passing only bytesRead bytes lets DecodeMolecule limit the count to the atoms the file really
  // held. On failure, molecule is not touched.
  if (result.opened && result.error == 0) {
    molecule = DecodeMolecule(std::span(record.data(), result.bytesRead));
  }
  return result;
}

dos::SaveResult SaveMolecule(std::string_view name, const Molecule& molecule) {
  std::array<std::uint8_t, RecordSize> record = EncodeMolecule(molecule);
  return dos::SaveFile(name, std::span(record.data(), FileLength(molecule)));
}

std::string WithDefaultExtension(std::string_view name, std::size_t maxLength) {
  std::string result(name);
  // Any dot counts, also one in a directory part, so "DIR.X/WASSER" gets no extension.
  if (result.find('.') == std::string::npos) {
    result += ".ZEV";
  }
  // Cutting comes after appending, so a 61-character name keeps only ".ZE" of the extension.
  if (result.size() > maxLength) {
    result.resize(maxLength);
  }
  return result;
}

}  // namespace molecule
