// zevconv run as a user runs it: the files it writes (or leaves alone), its messages on
// standard error and its exit codes; a molecule it imported, drawn by vistal.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "molecule/molecule.h"
#include "tests/support/palette_png.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "vistal/dialogue.h"
#include "vistal/scene.h"
#include "vistal/sketch.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFileBytes;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::WriteFileBytes;

// One atom of an XYZ file.
struct XyzAtom {
  std::string symbol;
  double x = 0;
  double y = 0;
  double z = 0;
};

std::string Xyz(const std::vector<XyzAtom>& atoms) {
  std::ostringstream text;
  text << atoms.size() << "\ntest\n";
  text.precision(10);
  for (const XyzAtom& atom : atoms) {
    text << atom.symbol << ' ' << atom.x << ' ' << atom.y << ' ' << atom.z << '\n';
  }
  return text.str();
}

std::vector<XyzAtom> ParseXyz(const std::string& text) {
  std::istringstream in(text);
  std::size_t count = 0;
  std::string line;
  in >> count;
  std::getline(in, line);
  std::getline(in, line);
  std::vector<XyzAtom> atoms(count);
  for (XyzAtom& atom : atoms) {
    in >> atom.symbol >> atom.x >> atom.y >> atom.z;
  }
  return atoms;
}

// n atoms of an element in a row, 1.5 A apart.
std::vector<XyzAtom> Row(const std::string& symbol, int n, double y = 0) {
  std::vector<XyzAtom> atoms;
  atoms.reserve(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    atoms.push_back({symbol, 1.5 * k, y, 0});
  }
  return atoms;
}

class Zevconv : public testing_support::FolderTest {
 protected:
  RunResult Run(const std::vector<std::string>& args) const {
    RunOptions options;
    options.args = args;
    options.workDir = dir;
    return RunProgram(testing_support::ProgramPath("zevconv"), options);
  }
  molecule::Molecule Molecule(const std::string& name) const {
    const std::string bytes = File(name);
    return molecule::DecodeMolecule(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  }
  void PutExample(const std::string& name) const {
    fs::copy_file(std::string(SOURCE_DIR) + "/examples/" + name, dir + "/" + name);
  }
};

TEST_F(Zevconv, XyzToMoleculeFileAndBackKeepsSymbolsAndCoordinatesToThePicometre) {
  const std::vector<XyzAtom> atoms = {{"C", 0.12345, -1.98765, 3.5},
                                      {"Cl", 1.7771, 0.0049, -0.0051},
                                      {"O", -327.68, 327.67, 12.3456},
                                      {"H", 1.0, 2.0, 3.0}};
  PutFile("in.xyz", Xyz(atoms));
  RunResult run = Run({"in.xyz", "mol"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(File("mol.ZEV").size(), 2u + 11 * atoms.size());

  run = Run({"MOL", "out.XYZ"});  // found without regard to case
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<XyzAtom> back = ParseXyz(File("out.XYZ"));
  ASSERT_EQ(back.size(), atoms.size());
  for (std::size_t k = 0; k < atoms.size(); ++k) {
    EXPECT_EQ(back[k].symbol, atoms[k].symbol) << k;
    EXPECT_DOUBLE_EQ(back[k].x, std::nearbyint(atoms[k].x * 100) / 100) << k;
    EXPECT_DOUBLE_EQ(back[k].y, std::nearbyint(atoms[k].y * 100) / 100) << k;
    EXPECT_DOUBLE_EQ(back[k].z, std::nearbyint(atoms[k].z * 100) / 100) << k;
  }
}

// Through SDF and MOL2 and back, a molecule file comes back byte for byte (radii from the
// table again), and the exported files carry the bonds found.
TEST_F(Zevconv, MoleculeFileToSdfAndMol2AndBackIsExactWithBonds) {
  for (const char* name : {"CAFFEINE.ZEV", "DIAZEPAM.ZEV", "COELENT.ZEV"}) {
    PutExample(name);
    for (const char* format : {"sdf", "mol2"}) {
      const std::string exported = std::string("out.") + format;
      ASSERT_EQ(Run({name, exported}).exitCode, 0) << name << format;
      ASSERT_EQ(Run({exported, "BACK.ZEV"}).exitCode, 0) << name << format;
      EXPECT_EQ(File("BACK.ZEV"), File(name)) << name << format;
    }
  }
  // Caffeine: 24 atoms, 25 bonds; in MOL2 the aromatic ring bonds are typed "ar".
  ASSERT_EQ(Run({"caffeine", "c.sdf"}).exitCode, 0);
  EXPECT_NE(File("c.sdf").find("\n 24 25  0  0  0  0  0  0  0  0999 V2000\n"), std::string::npos)
      << File("c.sdf");
  ASSERT_EQ(Run({"caffeine", "c.mol2"}).exitCode, 0);
  EXPECT_NE(File("c.mol2").find(" 24 25 "), std::string::npos) << File("c.mol2");
  EXPECT_NE(File("c.mol2").find("@<TRIPOS>BOND"), std::string::npos);
}

// Every refusal: a message on standard error, its exit code, and no file written (a former
// output file stays as it was).
TEST_F(Zevconv, RefusalsSayWhyAndLeaveNoFile) {
  PutFile("many.xyz", Xyz([] {
            auto atoms = Row("C", 30);
            auto hydrogens = Row("H", 31, 1.0);
            atoms.insert(atoms.end(), hydrogens.begin(), hydrogens.end());
            return atoms;
          }()));
  PutFile("heavy.xyz", Xyz(Row("C", 51)));
  PutFile("far.xyz", Xyz({{"C", 0, 0, 0}, {"C", 0, 0, 400}}));
  PutFile("dummy.xyz", Xyz({{"C", 0, 0, 0}, {"Xx", 1, 0, 0}}));
  PutFile("three.xyz", Xyz(Row("C", 2)) + Xyz(Row("N", 3)) + Xyz(Row("O", 4)));
  PutFile("empty.xyz", "");
  PutFile("one.xyz", Xyz({{"C", 0, 0, 0}}));
  PutFile("smiles.smi", "CCO\n");
  PutFile("text.pdb", "this is no PDB file\n");
  PutFile("BIG.ZEV", std::string("\x33\x00", 2) + std::string(550, '\x01'));
  PutFile("SHORT.ZEV", std::string("\x02\x00\x01"
                                   "C",
                                   4) +
                           std::string(15, '\0'));
  PutFile("ODD.ZEV", std::string("\x01\x00\x02XY", 5) + std::string(8, '\0'));
  PutFile("NONE.ZEV", std::string(2, '\0'));
  PutFile("KEPT.ZEV", "former");
  fs::create_directory(dir + "/folder.xyz");
  fs::create_directory(dir + "/DIR.ZEV");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string err;
  };
  const std::string z = "zevconv: ";
  const Case cases[] = {
      {{"nosuch.xyz", "KEPT"}, 1, z + "nosuch.xyz: no such file\n"},
      {{"nodir/x.xyz", "KEPT"}, 1, z + "nodir/x.xyz: no such folder\n"},
      {{"folder.xyz", "KEPT"},
       1,
       z + "folder.xyz: cannot be opened (a folder, or no permission)\n"},
      {{"x.nosuchformat", "KEPT"},
       1,
       z + "x.nosuchformat: unknown input format \"nosuchformat\" (the extension)\n"},
      {{"KEPT", "x.nosuchformat"},
       1,
       z + "x.nosuchformat: unknown output format \"nosuchformat\" (the extension)\n"},
      {{"empty.xyz", "KEPT"}, 1, z + "empty.xyz: no molecule could be read as xyz\n"},
      {{"text.pdb", "KEPT"}, 1, z + "text.pdb: no molecule could be read as pdb\n"},
      {{"smiles.smi", "KEPT"},
       1,
       z + "smiles.smi: the molecule has no coordinates (smi gives none); convert a file with 3D "
           "coordinates\n"},
      {{"many.xyz", "KEPT"},
       1,
       z + "many.xyz: the molecule has 61 atoms; a molecule file holds at most 50 atoms "
           "(--heavy-atoms drops the hydrogens, leaving 30)\n"},
      {{"heavy.xyz", "KEPT", "--heavy-atoms"},
       1,
       z + "heavy.xyz: the molecule has 51 atoms other than hydrogen; a molecule file holds at "
           "most 50 atoms\n"},
      {{"far.xyz", "KEPT"},
       1,
       z + "far.xyz: z reaches from 0 to 40000 pm; a molecule file holds -32768 to 32767 pm "
           "(--centre moves the molecule's centre to the origin first)\n"},
      {{"dummy.xyz", "KEPT"},
       1,
       z + "dummy.xyz: atom 2 is no element (a dummy atom); a molecule file holds elements only\n"},
      {{"three.xyz", "KEPT", "--index", "4"},
       1,
       z + "three.xyz: holds 3 molecules; there is no molecule 4\n"},
      {{"BIG", "x.sdf"},
       1,
       z + "BIG.ZEV: the file says it holds 51 atoms; a molecule file holds at most 50\n"},
      {{"short", "x.sdf"},
       1,
       z + "short.ZEV: the file holds 2 atoms, which take 24 bytes, but it has 19\n"},
      {{"odd", "x.sdf"}, 1, z + "odd.ZEV: atom 1 has the symbol \"XY\", which is no element\n"},
      {{"none", "x.sdf"}, 1, z + "none.ZEV: the molecule file holds no atoms\n"},
      {{"nosuch", "x.sdf"}, 1, z + "nosuch.ZEV: no such file\n"},
      {{"three.xyz"},
       2,
       z + "two file names are needed: INPUT OUTPUT (zevconv --help tells more)\n"},
      {{"three.xyz", "KEPT", "--radius", "big"},
       2,
       z + "--radius takes covalent or vdw, not \"big\" (zevconv --help tells more)\n"},
      {{"three.xyz", "KEPT", "--frobnicate"},
       2,
       z + "unknown option --frobnicate (zevconv --help tells more)\n"},
      {{"KEPT", "other.zev"},
       2,
       z + "one of the two names must be a molecule file (.ZEV) and the other not\n"},
      {{"three.xyz", "x.sdf"},
       2,
       z + "one of the two names must be a molecule file (.ZEV) and the other not\n"},
      {{"KEPT", "x.sdf", "--centre"},
       2,
       z + "--radius, --heavy-atoms, --index and --centre apply only when the output is a molecule "
           "file\n"},
      {{"one.xyz", "nodir/OUT"}, 3, z + "nodir/OUT.ZEV: cannot be created\n"},
      {{"one.xyz", "folder.xyz/"}, 2, z + "folder.xyz/ names a folder, not a file\n"},
      {{"one.xyz", "dir"}, 3, z + "dir.ZEV: cannot be created\n"},  // DIR.ZEV is a folder
  };
  const std::set<std::string> before = Entries();
  for (const Case& c : cases) {
    RunResult run = Run(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args[0];
    EXPECT_EQ(run.err, c.err) << c.args[0];
    EXPECT_EQ(run.out, "") << c.args[0];
    EXPECT_EQ(Entries(), before) << c.args[0];
    EXPECT_EQ(File("KEPT.ZEV"), "former") << c.args[0];
  }
}

// Some of the library's readers crash (a null pointer, a division by zero, an abort) or never
// end on malformed bytes: each is a refusal that names the reader, never a crash of zevconv.
TEST_F(Zevconv, AReaderThatCrashesOrNeverEndsIsARefusal) {
  const std::string garbage = "garbage 1 2 3\nC 0 0 0\n\x01\x02 x\n";
  PutFile("KEPT.ZEV", "former");
  const std::string crashed = " reader crashed (the file is probably malformed)\n";
  for (const std::string format : {"xsf", "cdx", "rsmi"}) {
    PutFile("bad." + format, garbage);
    RunResult run = Run({"bad." + format, "KEPT"});
    EXPECT_EQ(run.exitCode, 1) << format;
    EXPECT_EQ(run.err, "zevconv: bad." + format + ": Open Babel's " + format + crashed);
    EXPECT_EQ(File("KEPT.ZEV"), "former") << format;
  }
  // The reader's time is cut below what the program was started with: 1 s, not its own 10 s.
  PutFile("bad.t41", garbage);
  RunOptions options;
  options.args = {"-c", "ulimit -t 2; exec \"$0\" bad.t41 KEPT",
                  testing_support::ProgramPath("zevconv")};
  options.workDir = dir;
  RunResult endless = RunProgram("/bin/sh", options);
  EXPECT_EQ(endless.exitCode, 1);
  EXPECT_EQ(endless.err,
            "zevconv: bad.t41: Open Babel's t41 reader did not finish and was stopped (the file is "
            "probably malformed)\n");
  EXPECT_EQ(File("KEPT.ZEV"), "former");

  // A writer that crashes on a sound molecule: nothing is written.
  PutFile("water.xyz", Xyz({{"O", 0, 0, 0}, {"H", 0.96, 0, 0}, {"H", -0.24, 0.93, 0}}));
  ASSERT_EQ(Run({"water.xyz", "WATER"}).exitCode, 0);
  RunResult picture = Run({"WATER", "out.png"});
  EXPECT_EQ(picture.exitCode, 1);
  EXPECT_EQ(picture.err, "zevconv: out.png: Open Babel's png writer crashed\n");
  EXPECT_FALSE(fs::exists(dir + "/out.png"));
}

// A write that fails part-way (no room: here a file size limit of zero) is exit code 3, and
// the former file stays as it was.
TEST_F(Zevconv, AFailedWriteKeepsTheFormerFile) {
  PutFile("w.xyz", Xyz({{"O", 0, 0, 0}}));
  PutFile("OUT.ZEV", "former");
  RunOptions options;
  options.args = {"-c", "trap '' XFSZ; ulimit -f 0; exec \"$0\" w.xyz OUT",
                  testing_support::ProgramPath("zevconv")};
  options.workDir = dir;
  RunResult run = RunProgram("/bin/sh", options);
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.err,
            "zevconv: OUT.ZEV: writing failed; a former file of that name is left as it was\n");
  EXPECT_EQ(File("OUT.ZEV"), "former");
  EXPECT_EQ(Entries(), (std::set<std::string>{"OUT.ZEV", "w.xyz"}));
}

TEST_F(Zevconv, HeavyAtomsIndexAndCentreMakeAMoleculeFit) {
  // 61 atoms, of which 30 carbons: they fit without the hydrogens.
  auto atoms = Row("C", 30);
  auto hydrogens = Row("H", 31, 1.0);
  atoms.insert(atoms.end(), hydrogens.begin(), hydrogens.end());
  PutFile("many.xyz", Xyz(atoms));
  RunResult run = Run({"many.xyz", "HEAVY", "--heavy-atoms"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  molecule::Molecule m = Molecule("HEAVY.ZEV");
  EXPECT_EQ(m.atomCount, 30);
  EXPECT_EQ(m.atoms[29].x, 4350);

  // The second of three molecules, and a note that there are three.
  PutFile("three.xyz", Xyz(Row("C", 2)) + Xyz(Row("N", 3)) + Xyz(Row("O", 4)));
  run = Run({"three.xyz", "SECOND", "--index=2"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err,
            "zevconv: three.xyz: holds 3 molecules; molecule 2 is converted (--index N takes "
            "another)\n");
  EXPECT_EQ(File("SECOND.ZEV").substr(0, 4), std::string("\x03\x00\x01N", 4));

  // A PDB far from the origin (a piece of a large structure): refused as it stands, centred
  // with --centre; the distances between the atoms stay as the file has them.
  PutFile("far.pdb",
          "HETATM    1  C1  LIG A   1     400.000-350.5001200.000  1.00  0.00           C\n"
          "HETATM    2  O1  LIG A   1     401.230-350.5001200.000  1.00  0.00           O\n"
          "HETATM    3 CL1  LIG A   1     400.000-348.5001201.000  1.00  0.00          CL\n"
          "END\n");
  run = Run({"far.pdb", "FAR"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "zevconv: far.pdb: x reaches from 40000 to 40123 pm; a molecule file holds -32768 to "
            "32767 pm (--centre moves the molecule's centre to the origin first)\n");
  run = Run({"far.pdb", "FAR", "--centre"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  m = Molecule("FAR.ZEV");
  ASSERT_EQ(m.atomCount, 3);
  EXPECT_EQ(molecule::ElementText(m.atoms[2].element), "CL");
  // Centroid: x 400.41, y -349.833.., z 1200.333..
  EXPECT_EQ(m.atoms[0].x, -41);
  EXPECT_EQ(m.atoms[1].x, 82);
  EXPECT_EQ(m.atoms[0].y, -67);
  EXPECT_EQ(m.atoms[2].y, 133);
  EXPECT_EQ(m.atoms[2].z, 67);
  EXPECT_EQ(m.atoms[2].radius, 102);
}

TEST_F(Zevconv, LibraryWarningsOnlyWithVerbose) {
  // An SDF whose valence field is below the bonds drawn makes the library warn.
  PutFile("odd.sdf",
          "odd\n  test\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n"
          "    0.0000    0.0000    0.0000 C   0  0  0  0  0  1  0  0  0  0  0  0\n"
          "    1.2000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
          "  1  2  2  0  0  0  0\nM  END\n$$$$\n");
  RunResult quiet = Run({"odd.sdf", "Q"});
  RunResult verbose = Run({"odd.sdf", "V", "--verbose"});
  EXPECT_EQ(quiet.exitCode, 0);
  EXPECT_EQ(verbose.exitCode, 0);
  EXPECT_EQ(quiet.err, "");
  EXPECT_NE(verbose.err.find("WARNING: Problem interpreting the valence field"), std::string::npos)
      << verbose.err;
  EXPECT_EQ(File("Q.ZEV"), File("V.ZEV"));
}

TEST_F(Zevconv, HelpAndVersion) {
  RunResult run = Run({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.out.starts_with("Usage: zevconv INPUT OUTPUT [options]\n")) << run.out;
  run = Run({"--version"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.out.starts_with("zevconv ")) << run.out;
  EXPECT_NE(run.out.find("Open Babel 3"), std::string::npos);
  EXPECT_TRUE(Entries().empty());
}

// The bundled converted examples are what the script makes from the packaged structures.
TEST(ZevconvExamples, AreWhatTheScriptMakes) {
  const testing_support::TempDir folder;
  const std::string& out = folder.Path();
  const std::string examples = std::string(SOURCE_DIR) + "/examples/";
  RunOptions options;
  options.args = {examples + "convert_examples.sh", testing_support::ProgramPath("zevconv"), out};
  RunResult run = RunProgram("/bin/sh", options);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  int made = 0;
  for (const auto& entry : fs::directory_iterator(out)) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(ReadFileBytes(entry.path().string()), ReadFileBytes(examples + name)) << name;
    ++made;
  }
  EXPECT_EQ(made, 7);
}

// An imported molecule as vistal draws it: each atom's outline where the XYZ file put the
// atom, in its element's colour.
TEST_F(Zevconv, VistalDrawsTheImportedAtomsWhereTheFilePutThem) {
  const std::vector<XyzAtom> atoms = {{"C", 10, 0, 5}, {"O", 13, 0, 5}, {"N", 10, 0, 7}};
  PutFile("three.xyz", Xyz(atoms));
  ASSERT_EQ(Run({"three.xyz", "THREE"}).exitCode, 0);
  RunOptions options;
  options.input = "three\nx0\n1\n-2000\n-3000\n2000\nnSE";
  options.workDir = dir;
  options.env = {"BGI_SNAPSHOT=" + dir + "/snap"};
  RunResult run = RunProgram(testing_support::ProgramPath("vistal"), options);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  testing_support::PaletteImage sketch = testing_support::ReadPalettePng(dir + "/snap-2.png");
  ASSERT_TRUE(sketch.ok);

  // The picture from the file's own numbers: centred on the box of the atoms, at depth 0.
  vistal::ViewSettings settings;
  vistal::SetScreenGeometry(settings, 639, 349);
  settings.scale = 0.3L;
  vistal::SetMagnification(settings, 1);
  const double centre[] = {1150, 0, 600};  // pm: the middle of the atoms' box
  const int radius[] = {76, 66, 71};       // covalent radii of C, O, N in pm
  for (std::size_t k = 0; k < atoms.size(); ++k) {
    molecule::Atom atom;
    atom.element = molecule::MakeElement(k == 0 ? "C" : (k == 1 ? "O" : "N"));
    atom.x = static_cast<std::int16_t>(atoms[k].x * 100 - centre[0]);
    atom.z = static_cast<std::int16_t>(atoms[k].z * 100 - centre[2]);
    atom.radius = static_cast<std::uint16_t>(std::nearbyint(radius[k] * 1.5));
    const auto outline = vistal::SketchOutline(atom, settings);
    ASSERT_TRUE(outline.has_value());
    const int colour = vistal::ElementColour(atom, settings);
    ASSERT_NE(colour, 0);
    EXPECT_EQ(sketch.At(outline->x + outline->xRadius, outline->y), colour) << k;
    EXPECT_EQ(sketch.At(outline->x - outline->xRadius, outline->y), colour) << k;
    EXPECT_EQ(sketch.At(outline->x, outline->y - outline->yRadius), colour) << k;
    EXPECT_EQ(sketch.At(outline->x, outline->y), 0) << k;
  }
}

}  // namespace
