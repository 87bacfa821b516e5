/*
 * Checks the seam to the chemistry library through its public functions only. It covers the
 * element table's lookups and radii, which extensions count as readable and writable, reading
 * several XYZ molecules, and writing an SDF with perceived bonds and reading it back. It also
 * checks that a reader which throws leaves a truncated result rather than an escaping exception.
 * Reading and writing go through the functions that run in a process of their own, so the round
 * trip through that process is covered as well.
 */
#include "zevconv/chem_library.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace zevconv {
namespace {

TEST(ElementTable, SymbolsInAnyCaseButOnlyTheTablesOwn) {
  struct Case {
    const char* symbol;
    int number;
  };
  // Lower, upper and mixed case all find the element, while "D", "T", an unknown pair, a symbol
  // with a trailing space and the empty string give 0. SymbolOf(119) is empty, so 118 is the last
  // number the table has.
  const Case cases[] = {{"C", 6}, {"c", 6},    {"CL", 17}, {"cl", 17}, {"Cl", 17}, {"cL", 17},
                        {"H", 1}, {"OG", 118}, {"D", 0},   {"T", 0},   {"XX", 0},  {"*", 0},
                        {"Q", 0}, {"", 0},     {"C ", 0},  {"\x80", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(AtomicNumberOf(c.symbol), c.number) << c.symbol;
  }
  EXPECT_EQ(SymbolOf(17), "Cl");
  EXPECT_EQ(SymbolOf(119), "");
  EXPECT_EQ(SymbolOf(-1), "");
}

TEST(ElementTable, RadiiInAngstrom) {
  EXPECT_DOUBLE_EQ(CovalentRadiusOf(6), 0.76);
  EXPECT_DOUBLE_EQ(CovalentRadiusOf(1), 0.31);
  EXPECT_DOUBLE_EQ(VanDerWaalsRadiusOf(6), 1.7);
}

TEST(Formats, ChosenByExtensionInAnyCase) {
  for (const char* extension : {"xyz", "XYZ", "sdf", "mol", "mol2", "pdb", "cif", "cml"}) {
    EXPECT_TRUE(CanReadFormat(extension)) << extension;
    EXPECT_TRUE(CanWriteFormat(extension)) << extension;
  }
  EXPECT_FALSE(CanReadFormat("nosuchformat"));
  EXPECT_FALSE(CanReadFormat(""));
  EXPECT_FALSE(CanWriteFormat(""));
}

// Three XYZ records back to back, each an atom count line, a title line and one line per atom; the
// third holds 3 atoms with chlorine second.
const std::string ThreeMolecules =
    "2\nfirst\nC 0 0 0\nO 1.2 0 0\n"
    "2\nsecond\nN 0 0 0\nN 1.1 0 0\n"
    "3\nthird\nH 0 0 0\nCl 1.5 -2.25 3\nH 2 2 2\n";

TEST(Reading, EveryMoleculeIsCountedAndTheChosenOneKept) {
  ChemRead read = ReadMolecules(ThreeMolecules, "xyz", 3);
  EXPECT_EQ(read.moleculeCount, 3);
  ASSERT_EQ(read.atoms.size(), 3u);
  EXPECT_EQ(read.atoms[1].atomicNumber, 17);
  EXPECT_DOUBLE_EQ(read.atoms[1].x, 1.5);
  EXPECT_DOUBLE_EQ(read.atoms[1].y, -2.25);
  EXPECT_DOUBLE_EQ(read.atoms[1].z, 3);

  // Index 4 is past the 3 molecules read, so the count is still reported but no atoms are kept.
  read = ReadMolecules(ThreeMolecules, "xyz", 4);
  EXPECT_EQ(read.moleculeCount, 3);
  EXPECT_TRUE(read.atoms.empty());
}

TEST(Reading, NothingReadableIsNoMolecule) {
  EXPECT_EQ(ReadMolecules("", "xyz", 1).moleculeCount, 0);
  EXPECT_EQ(ReadMolecules("garbage\x01\x02", "pdb", 1).moleculeCount, 0);
}

TEST(Writing, BondsArePerceivedForAnSdf) {
  // Ethene: C=C 1.33 A, four C-H 1.09 A.
  const std::vector<ChemAtom> atoms = {{6, 0, 0, 0},        {6, 1.33, 0, 0},
                                       {1, -0.55, 0.94, 0}, {1, -0.55, -0.94, 0},
                                       {1, 1.88, 0.94, 0},  {1, 1.88, -0.94, 0}};
  ChemWrite written = WriteMolecule(atoms, "ETHENE.ZEV", "sdf");
  ASSERT_TRUE(written.written);
  EXPECT_EQ(written.bytes.substr(0, 11), "ETHENE.ZEV\n");
  // The counts line of the molfile: 6 atoms and 5 bonds, one C=C and four C-H found from the
  // distances alone.
  EXPECT_NE(written.bytes.find("  6  5  0  0"), std::string::npos) << written.bytes;
  // The bond line from atom 1 to atom 2 with order 2: the 1.33 A carbon pair is perceived as a
  // double bond.
  EXPECT_NE(written.bytes.find("  1  2  2  0"), std::string::npos) << written.bytes;  // double

  ChemRead back = ReadMolecules(written.bytes, "sdf", 1);
  ASSERT_EQ(back.atoms.size(), atoms.size());
  EXPECT_DOUBLE_EQ(back.atoms[1].x, 1.33);
}

// Bytes on which the PDB reader throws (found by the fuzz target): the reading ends there,
// nothing escapes.
TEST(Reading, AReaderThatThrowsEndsTheReading) {
  std::ifstream in(std::string(SOURCE_DIR) + "/zevconv/zevconv_fuzz_corpus/pdb_reader_throws",
                   std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 5u);
  ChemRead read = ReadMolecules(bytes.substr(5), "pdb", 1);  // after "@pdb\n"
  EXPECT_TRUE(read.truncated);
  EXPECT_EQ(read.moleculeCount, 0);
}

}  // namespace
}  // namespace zevconv
