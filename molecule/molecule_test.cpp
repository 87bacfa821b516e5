/*
 * Checks the record's byte layout and its file round trip. It covers the exact bytes of small
 * molecules, the sign and byte order of each field, and the lengths of empty and full records. It
 * also covers symbol bytes kept as read, files too short or too long for the record, the default
 * extension and its cut, and a save and load through a temporary file. Most tests compare against
 * FileBytes, which builds the saved bytes without the file system.
 */
#include "molecule/molecule.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/atoms.h"

namespace molecule {
namespace {

using testing_support::MakeAtom;
using Bytes = std::vector<std::uint8_t>;

// The bytes SaveMolecule would write: the encoded record cut at FileLength.
Bytes FileBytes(const Molecule& molecule) {
  auto record = EncodeMolecule(molecule);
  return Bytes(record.begin(), record.begin() + FileLength(molecule));
}

TEST(MoleculeEncoding, CarbonAndHydrogenGiveTheTwentyFourByteFile) {
  Molecule molecule;
  molecule.atomCount = 2;
  molecule.atoms[0] = MakeAtom(0, 0, 0, 77, "C");
  molecule.atoms[1] = MakeAtom(109, 0, 0, 37, "H");
  // Count 2, then C: length 1, 'C', 0, x y z all 0, radius 77 (0x4D). Then H with x 109 (0x6D) and
  // radius 37 (0x25), for 2 + 2 × 11 = 24 bytes.
  Bytes expected{0x02, 0x00, 0x01, 0x43, 0x00, 0,    0, 0, 0, 0, 0,    0x4D,
                 0x00, 0x01, 0x48, 0x00, 0x6D, 0x00, 0, 0, 0, 0, 0x25, 0x00};
  EXPECT_EQ(FileBytes(molecule), expected);
  EXPECT_EQ(DecodeMolecule(expected).atoms[1].x, 109);
}

TEST(MoleculeEncoding, FieldsAreLittleEndianAndSignedAsDeclared) {
  struct Case {
    Atom atom;
    Bytes bytes;
  };
  // Edge values: -1 and -32768 give 0xFFFF and 0x8000, and radius 40000 shows the radius is
  // unsigned. An empty symbol has length 0 and zero characters, and "Carbon" is cut to "Ca".
  const Case cases[] = {
      {MakeAtom(-1, 0, 0, 40000, "CL"), {2, 'C', 'L', 0xFF, 0xFF, 0, 0, 0, 0, 0x40, 0x9C}},
      {MakeAtom(1, -2, 256, 1, ""), {0, 0, 0, 1, 0, 0xFE, 0xFF, 0x00, 0x01, 1, 0}},
      {MakeAtom(-32768, 32767, 0, 65535, "Carbon"),
       {2, 'C', 'a', 0x00, 0x80, 0xFF, 0x7F, 0, 0, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    Molecule molecule;
    molecule.atomCount = 1;
    molecule.atoms[0] = c.atom;
    Bytes bytes = FileBytes(molecule);
    // The bytes after the two count bytes are the single atom's 11.
    EXPECT_EQ(Bytes(bytes.begin() + 2, bytes.end()), c.bytes) << ElementText(c.atom.element);
    const Atom back = DecodeMolecule(bytes).atoms[0];
    EXPECT_EQ(ElementText(back.element), ElementText(c.atom.element));
    EXPECT_EQ(back.x, c.atom.x);
    EXPECT_EQ(back.y, c.atom.y);
    EXPECT_EQ(back.z, c.atom.z);
    EXPECT_EQ(back.radius, c.atom.radius);
  }
}

TEST(MoleculeEncoding, EmptyAndFullMoleculesHaveTheirLengths) {
  Molecule molecule;
  EXPECT_EQ(FileBytes(molecule), (Bytes{0, 0}));
  molecule.atomCount = MaxAtoms;
  for (int k = 0; k < MaxAtoms; ++k) {
    molecule.atoms[k] = MakeAtom(k, -k, 10 * k, 70 + k, k % 2 ? "O" : "N");
  }
  Bytes bytes = FileBytes(molecule);
  ASSERT_EQ(bytes.size(), 552u);
  // 2 + 11 × 50 = 552; decoding and re-encoding a full record gives back the same bytes.
  EXPECT_EQ(FileBytes(DecodeMolecule(bytes)), bytes);
}

TEST(MoleculeEncoding, ElementBytesAreKeptAsRead) {
  // A length byte above 2 and insignificant character bytes survive a load and a save.
  Bytes bytes{1, 0, 7, 'O', 'x', 1, 0, 2, 0, 3, 0, 4, 0};
  Molecule molecule = DecodeMolecule(bytes);
  // Length 7 reads as two characters, yet the save writes the 7 back unchanged.
  EXPECT_EQ(ElementText(molecule.atoms[0].element), "Ox");
  EXPECT_EQ(FileBytes(molecule), bytes);
}

// Files that do not fit the record: never read beyond 552 bytes, and never more atoms in use
// than 50 or than the file holds whole.
TEST(MoleculeDecoding, FilesThatDoNotFitAreReadAsFarAsTheyGo) {
  struct Case {
    const char* what;
    std::size_t size;
    std::uint16_t count;
    std::uint16_t expectedCount;
  };
  // The 29-byte file holds (29 - 2) / 11 = 2 whole atoms, so its count of 3 drops to 2. Counts 51,
  // 0xFFFF and 60 all fall to 50.
  const Case cases[] = {
      {"empty file", 0, 0, 0},
      {"one byte", 1, 0, 0},
      {"count only", 2, 0, 0},
      {"count says more atoms than present", 2 + 11 * 2 + 5, 3, 2},
      {"extra atoms beyond the count", 2 + 11 * 4, 1, 1},
      {"count above 50", 552, 51, 50},
      {"negative count", 552, 0xFFFF, 50},
      {"longer than the record", 700, 60, 50},
  };
  for (const Case& c : cases) {
    // Byte i holds i mod 256, so each atom slot has its own contents to check.
    Bytes bytes(c.size, 0);
    for (std::size_t i = 2; i < bytes.size(); ++i) {
      bytes[i] = static_cast<std::uint8_t>(i);
    }
    // The count is written only as far as the file has bytes, so the empty and one-byte files
    // carry no whole count.
    if (c.size >= 1) {
      bytes[0] = static_cast<std::uint8_t>(c.count & 0xFF);
    }
    if (c.size >= 2) {
      bytes[1] = static_cast<std::uint8_t>(c.count >> 8);
    }
    Molecule molecule = DecodeMolecule(bytes);
    EXPECT_EQ(molecule.atomCount, c.expectedCount) << c.what;
    // Atom 4 starts at byte 2 + 3 × 11 = 35, with its radius at bytes 44 and 45, giving 0x2D2C.
    // Slots beyond atomCount are still decoded from the file.
    if (c.size >= 2 + 11 * 4) {
      EXPECT_EQ(molecule.atoms[3].radius, 0x2D2C) << c.what;  // bytes 44 and 45
    }
  }
}

TEST(DefaultExtension, AppendedOnlyWithoutADotAndCutTo64) {
  struct Case {
    std::string typed;
    std::string used;
  };
  // 60 characters plus ".ZEV" is exactly 64, and 61 and 63 are cut after appending. A 64-character
  // name leaves no room and comes back unchanged, while an empty name becomes just ".ZEV".
  const Case cases[] = {
      {"BENZOL", "BENZOL.ZEV"},
      {"benzol", "benzol.ZEV"},
      {"BENZOL.DAT", "BENZOL.DAT"},
      {"BENZOL.", "BENZOL."},
      {"../mol/WASSER", "../mol/WASSER"},
      {"DIR.X/WASSER", "DIR.X/WASSER"},
      {"", ".ZEV"},
      {std::string(60, 'A'), std::string(60, 'A') + ".ZEV"},
      {std::string(61, 'A'), std::string(61, 'A') + ".ZE"},
      {std::string(63, 'A'), std::string(63, 'A') + "."},
      {std::string(64, 'A'), std::string(64, 'A')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithDefaultExtension(c.typed), c.used) << c.typed;
  }
}

TEST(MoleculeFile, SavesAndLoadsThroughTheFileSystem) {
  // A random number in the name, under the test temporary directory.
  std::string name =
      testing::TempDir() + "/molecule_test_" + std::to_string(std::random_device{}()) + ".ZEV";
  Molecule molecule;
  molecule.atomCount = 2;
  molecule.atoms[0] = MakeAtom(-150, 80, 0, 100, "CL");
  molecule.atoms[1] = MakeAtom(1, 2, 3, 37, "H");
  ASSERT_EQ(SaveMolecule(name, molecule), dos::SaveResult::Saved);
  Molecule loaded;
  dos::LoadResult result = LoadMolecule(name, loaded);
  EXPECT_TRUE(result.opened);
  EXPECT_EQ(result.error, 0);
  // 2 + 2 × 11 = 24 bytes on disk.
  EXPECT_EQ(result.fileSize, 24u);
  EXPECT_EQ(FileBytes(loaded), FileBytes(molecule));

  // A file longer than the record: only its first 552 bytes are taken.
  std::ofstream(name, std::ios::binary) << std::string(2, '\x33') + std::string(1000, '\x01');
  result = LoadMolecule(name, loaded);
  EXPECT_EQ(result.fileSize, 1002u);
  EXPECT_EQ(result.bytesRead, 552u);
  EXPECT_EQ(loaded.atomCount, 50);
  std::remove(name.c_str());
}

TEST(MoleculeFile, AFailedLoadLeavesTheMoleculeAlone) {
  Molecule molecule;
  molecule.atomCount = 1;
  // A directory that does not exist makes the open fail; the molecule keeps its count of 1.
  dos::LoadResult result = LoadMolecule(testing::TempDir() + "/no/such/FILE.ZEV", molecule);
  EXPECT_NE(result.error, 0);
  EXPECT_EQ(molecule.atomCount, 1);
}

}  // namespace
}  // namespace molecule
