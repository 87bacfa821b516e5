/*
 * Checks the conversions and the record check against exact numbers. It covers rounding of
 * coordinates to picometres with ties to even, radii from the element table, the 50-atom limit
 * with and without --heavy-atoms, the 16-bit range of each axis, centring, and refusal of dummy
 * atoms and of symbols that are no element. Every case of RecordMisfit is covered too. Chain and
 * MoleculeOf build the inputs, and each refusal's message is compared whole.
 */
#include "zevconv/convert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zevconv {
namespace {

constexpr int H = 1;
constexpr int C = 6;
constexpr int O = 8;
constexpr int Cl = 17;

// Atoms 1.5 A apart along x, so even a 51-atom chain reaches only 75 A and stays within range;
// only the count can make it fail.
std::vector<ChemAtom> Chain(std::size_t count, int element) {
  std::vector<ChemAtom> atoms;
  for (std::size_t k = 0; k < count; ++k) {
    atoms.push_back({element, 1.5 * static_cast<double>(k), 0, 0});
  }
  return atoms;
}

TEST(Import, PicometresToTheNearestUpperCaseSymbolsTableRadii) {
  // Cl: 1.234 A is 123.4 pm, giving 123, and -1.236 gives -124; 0.005 A is the tie 0.5, giving 0.
  // H: -0.015 is -1.5, giving -2, and 327.67 and -327.68 A are the two ends of the 16-bit range.
  // O: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2, each tie going to the even neighbour.
  const std::vector<ChemAtom> atoms = {{C, 0, 0, 0},
                                       {Cl, 1.234, -1.236, 0.005},
                                       {H, -0.015, 327.67, -327.68},
                                       {O, 0.025, 0.035, -0.025}};
  ImportResult result = ImportAtoms(atoms, {});
  ASSERT_TRUE(result.ok) << result.message;
  const molecule::Molecule& m = result.molecule;
  ASSERT_EQ(m.atomCount, 4);
  EXPECT_EQ(molecule::ElementText(m.atoms[1].element), "CL");
  EXPECT_EQ(molecule::ElementText(m.atoms[2].element), "H");
  struct Expected {
    int x, y, z, radius;
  };
  // The radii are the covalent ones in picometres: C 0.76 A, Cl 1.02, H 0.31 and O 0.66.
  const Expected expected[] = {
      {0, 0, 0, 76}, {123, -124, 0, 102}, {-2, 32767, -32768, 31}, {2, 4, -2, 66}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(m.atoms[k].x, expected[k].x) << k;
    EXPECT_EQ(m.atoms[k].y, expected[k].y) << k;
    EXPECT_EQ(m.atoms[k].z, expected[k].z) << k;
    EXPECT_EQ(m.atoms[k].radius, expected[k].radius) << k;
  }
}

TEST(Import, VanDerWaalsRadiiAreDividedByOneAndAHalf) {
  ImportSettings settings;
  settings.radius = RadiusKind::VanDerWaals;
  ImportResult result = ImportAtoms({{C, 0, 0, 0}, {H, 1, 0, 0}, {Cl, 2, 0, 0}}, settings);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.molecule.atoms[0].radius, 113);  // 170 / 1.5
  EXPECT_EQ(result.molecule.atoms[1].radius, 73);   // 110 / 1.5
  EXPECT_EQ(result.molecule.atoms[2].radius, 117);  // 175 / 1.5
}

TEST(Import, MoreThanFiftyAtomsAreRefusedNeverCut) {
  // 30 carbons and 31 hydrogens make 61 atoms, too many, while the 30 heavy ones fit.
  std::vector<ChemAtom> atoms = Chain(30, C);
  const std::vector<ChemAtom> hydrogens = Chain(31, H);
  atoms.insert(atoms.end(), hydrogens.begin(), hydrogens.end());
  ImportResult result = ImportAtoms(atoms, {});
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message,
            "the molecule has 61 atoms; a molecule file holds at most 50 atoms (--heavy-atoms "
            "drops the hydrogens, leaving 30)");

  ImportSettings heavy;
  heavy.heavyAtomsOnly = true;
  result = ImportAtoms(atoms, heavy);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.molecule.atomCount, 30);
  EXPECT_EQ(molecule::ElementText(result.molecule.atoms[29].element), "C");

  // 51 carbons are refused with or without --heavy-atoms, and the hint differs since there is no
  // hydrogen to drop; 50 is the largest count accepted.
  result = ImportAtoms(Chain(51, C), heavy);
  EXPECT_EQ(result.message,
            "the molecule has 51 atoms other than hydrogen; a molecule file holds at most 50 "
            "atoms");
  result = ImportAtoms(Chain(51, C), {});
  EXPECT_EQ(result.message,
            "the molecule has 51 atoms; a molecule file holds at most 50 atoms (it has no "
            "hydrogens for --heavy-atoms to drop)");
  EXPECT_TRUE(ImportAtoms(Chain(50, C), {}).ok);
}

TEST(Import, CoordinatesBeyondSixteenBitsNameTheExtent) {
  struct Case {
    std::vector<ChemAtom> atoms;
    bool centre;
    std::string message;
  };
  // 327.68 A is 32768 pm, one beyond the top, and -327.7 A is -32770 pm. The z pair is already
  // centred, so --centre cannot help and the message says so. 1e300 * 1e300 overflows to infinity.
  const Case cases[] = {
      {{{C, 0, 0, 0}, {C, 327.68, 0, 0}},
       false,
       "x reaches from 0 to 32768 pm; a molecule file holds -32768 to 32767 pm (--centre moves "
       "the molecule's centre to the origin first)"},
      {{{C, 0, -327.7, 0}},
       false,
       "y reaches from -32770 to -32770 pm; a molecule file holds -32768 to 32767 pm (--centre "
       "moves the molecule's centre to the origin first)"},
      {{{C, 0, 0, -400}, {C, 0, 0, 400}},
       true,
       "z reaches from -40000 to 40000 pm; a molecule file holds -32768 to 32767 pm even with "
       "the centre at the origin"},
      {{{C, 0, 0, 1e300 * 1e300}}, false, "an atom's z coordinate is not a finite number"},
  };
  for (const Case& c : cases) {
    ImportSettings settings;
    settings.centre = c.centre;
    ImportResult result = ImportAtoms(c.atoms, settings);
    EXPECT_EQ(result.ok, c.message.empty());
    EXPECT_EQ(result.message, c.message);
  }
  // -327.685 A is -32768.5 pm, which rounds to the even -32768 and fits.
  EXPECT_TRUE(ImportAtoms({{C, -327.685, 0, 0}}, {}).ok);
}

TEST(Import, CentreMovesTheCentroidOfTheAtomsKeptToTheOrigin) {
  ImportSettings settings;
  settings.centre = true;
  settings.heavyAtomsOnly = true;
  // The hydrogen is dropped before centring, so the centroid is that of C and O only. Their mean x
  // of 1000.6 leaves -0.6 and 0.6 A, which become -60 and 60 pm, and the equal y and z become 0.
  ImportResult result =
      ImportAtoms({{C, 1000, 2000, -3000}, {H, 0, 0, 0}, {O, 1001.2, 2000, -3000}}, settings);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.molecule.atomCount, 2);
  EXPECT_EQ(result.molecule.atoms[0].x, -60);
  EXPECT_EQ(result.molecule.atoms[1].x, 60);
  EXPECT_EQ(result.molecule.atoms[1].y, 0);
  EXPECT_EQ(result.molecule.atoms[1].z, 0);
}

TEST(Import, NothingToWriteAndDummyAtomsAreRefused) {
  EXPECT_EQ(ImportAtoms({}, {}).message, "the molecule has no atoms");
  ImportSettings heavy;
  heavy.heavyAtomsOnly = true;
  EXPECT_EQ(ImportAtoms({{H, 0, 0, 0}}, heavy).message,
            "the molecule has no atoms other than hydrogen");
  // Atomic number 0 is the dummy atom; it is numbered 2 because it is the second atom kept.
  EXPECT_EQ(ImportAtoms({{C, 0, 0, 0}, {0, 1, 0, 0}}, {}).message,
            "atom 2 is no element (a dummy atom); a molecule file holds elements only");
}

molecule::Molecule MoleculeOf(std::vector<std::pair<const char*, int>> atoms) {
  // y at -32768 and z at 1 pm test the most negative value and the smallest step, -327.68 A and
  // 0.01 A.
  molecule::Molecule m;
  m.atomCount = static_cast<std::uint16_t>(atoms.size());
  for (std::size_t k = 0; k < atoms.size(); ++k) {
    m.atoms[k].element = molecule::MakeElement(atoms[k].first);
    m.atoms[k].x = static_cast<std::int16_t>(atoms[k].second);
    m.atoms[k].y = -32768;
    m.atoms[k].z = 1;
  }
  return m;
}

TEST(Export, StoredSymbolsAreElementsAndPicometresAngstrom) {
  // The lower-case "h" still reads as hydrogen, since AtomicNumberOf ignores case.
  ExportResult result = ExportAtoms(MoleculeOf({{"CL", 32767}, {"C", -150}, {"h", 0}}));
  ASSERT_TRUE(result.ok) << result.message;
  ASSERT_EQ(result.atoms.size(), 3u);
  EXPECT_EQ(result.atoms[0].atomicNumber, 17);
  EXPECT_EQ(result.atoms[1].atomicNumber, 6);
  EXPECT_EQ(result.atoms[2].atomicNumber, 1);
  EXPECT_DOUBLE_EQ(result.atoms[0].x, 327.67);
  EXPECT_DOUBLE_EQ(result.atoms[1].x, -1.5);
  EXPECT_DOUBLE_EQ(result.atoms[1].y, -327.68);
  EXPECT_DOUBLE_EQ(result.atoms[1].z, 0.01);
}

TEST(Export, ASymbolThatIsNoElementIsRefused) {
  struct Case {
    const char* symbol;
    std::string message;
  };
  // The bad symbol sits in the second atom, so the number in the message is checked past the
  // first; a byte outside printable ASCII appears as \xNN.
  const Case cases[] = {
      {"XY", "atom 2 has the symbol \"XY\", which is no element"},
      {"", "atom 2 has the symbol \"\", which is no element"},
      {"\x8E", "atom 2 has the symbol \"\\x8E\", which is no element"},
      {"D", "atom 2 has the symbol \"D\", which is no element"},
  };
  for (const Case& c : cases) {
    ExportResult result = ExportAtoms(MoleculeOf({{"O", 0}, {c.symbol, 0}}));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.atoms.empty());
    EXPECT_EQ(result.message, c.message);
  }
  // A default Molecule has no atoms in use, which gives the no-atoms message.
  EXPECT_EQ(ExportAtoms(molecule::Molecule{}).message, "the molecule file holds no atoms");
}

TEST(RecordMisfit, FilesThatDoNotFitTheRecordAsTheViewerReadsIt) {
  struct Case {
    std::vector<std::uint8_t> start;
    std::size_t fileSize;
    std::string message;
  };
  // The {1, 0} cases show 13 bytes as the exact need for one atom and 24 as allowed slack. {50, 0}
  // with 552 bytes is the full record, and 553 is one byte too many.
  const Case cases[] = {
      {{}, 0, "the file is too short for a molecule file (0 bytes)"},
      {{1}, 1, "the file is too short for a molecule file (1 bytes)"},
      {{0, 0}, 2, ""},
      {{1, 0}, 13, ""},
      {{1, 0}, 24, ""},  // a spare atom record after the last one in use
      {{2, 0}, 23, "the file holds 2 atoms, which take 24 bytes, but it has 23"},
      {{51, 0}, 552, "the file says it holds 51 atoms; a molecule file holds at most 50"},
      {{0xFF, 0xFF}, 552, "the file says it holds 65535 atoms; a molecule file holds at most 50"},
      {{50, 0}, 552, ""},
      {{1, 0}, 553, "the file has 553 bytes; a molecule file has at most 552"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecordMisfit(c.start, c.fileSize), c.message) << c.fileSize;
  }
}

}  // namespace
}  // namespace zevconv
