// tebix driven through pipes: bytes in, bytes out, exit code, and the files it leaves.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramPath;
using testing_support::ReadFileBytes;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::WriteFileBytes;

const std::string Title =
    "Tebix      Eingabe von Molek\x81l-Koordinaten\r\n"
    "Freie Neufassung f\x81r Linux\r\n"
    "\r\n";
const std::string LoadQuestion = "Soll eine Molek\x81l-Datei geladen werden (j/n)? \r\n";
const std::string CountPrompt = "Anzahl der Atome im Molek\x81l: ";
const std::string LoadPrompt = "Name des Molek\x81ls zum Laden: ";
const std::string MenuPrompt = "Eintrag <A>endern oder Speichern und <E>nde: \r\n";
const std::string EntryPrompt = "Eintrag Nr. \x84ndern: ";
const std::string SavePrompt = "Name des Molek\x81ls zum Speichern: ";

// The prompts of one atom; answers are not echoed through a pipe, so they run together.
std::string AtomPrompts(int k) {
  return "\r\nDaten des " + std::to_string(k) +
         ". Atoms: \r\nName  :      x:      y:      z: Radius: ";
}

// A fresh folder for one test's files, removed afterwards.
class TebixPipe : public testing_support::FolderTest {
 protected:
  RunResult Run(const std::string& input) const {
    RunOptions options;
    options.input = input;
    options.workDir = dir;
    return RunProgram(ProgramPath("tebix"), options);
  }
};

// The bytes of one atom record.
std::string AtomBytes(const std::string& element, const std::string& fields) {
  std::string bytes(1, static_cast<char>(element.size()));
  bytes += (element + std::string(2, '\0')).substr(0, 2);
  return bytes + fields;
}

TEST_F(TebixPipe, TypedInMoleculeIsListedAndSaved) {
  RunResult run =
      Run("n2\n"
          "c\n0\n0\n0\n77\n"
          "h\n  \t109\n\n0\n0 rest\n$25\n"
          "eWATER\n");
  EXPECT_EQ(run.out, Title + LoadQuestion + CountPrompt + AtomPrompts(1) + AtomPrompts(2) +
                         " 1.  C    0    0    0   77\r\n"
                         " 2.  H  109    0    0   37\r\n" +
                         MenuPrompt + SavePrompt);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(File("WATER.ZEV"), std::string("\x02\x00", 2) + AtomBytes("C", std::string(6, '\0')) +
                                   "\x4D" + '\0' + AtomBytes("H", "\x6D" + std::string(5, '\0')) +
                                   "\x25" + '\0');
}

TEST_F(TebixPipe, AnswersAreStoredAsTheFieldsTakeThem) {
  RunResult run =
      Run("N3\n"
          "cl\n-150\n80\n0\n100\n"
          "Carbon\n-5\n40000\n65537\n40000\n"
          "\n-1\n-2\n-3\n0\n"
          "a0\nx4\n?-1\n"  // entry numbers outside 1..3 are ignored
          "eMolek.dat\n");
  const std::string listing =
      " 1. CL -150   80    0  100\r\n"
      " 2. CA   -5 -25536    1 40000\r\n"
      " 3.      -1   -2   -3    0\r\n";
  const std::string ignored = listing + MenuPrompt + EntryPrompt;
  EXPECT_EQ(run.out, Title + LoadQuestion + CountPrompt + AtomPrompts(1) + AtomPrompts(2) +
                         AtomPrompts(3) + ignored + ignored + ignored + listing + MenuPrompt +
                         SavePrompt);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(File("Molek.dat"),
            std::string("\x03\x00", 2) +
                AtomBytes("CL", std::string("\x6A\xFF\x50\x00\x00\x00\x64\x00", 8)) +
                AtomBytes("CA", std::string("\xFB\xFF\x40\x9C\x01\x00\x40\x9C", 8)) +
                AtomBytes("", std::string("\xFF\xFF\xFE\xFF\xFD\xFF\x00\x00", 8)));
}

// Loading, correcting one atom and saving again keeps every other byte as the file had it,
// the insignificant ones included; the name is found whatever its case.
TEST_F(TebixPipe, LoadedMoleculeIsCorrectedAndSavedAgain) {
  const std::string atom1 = std::string(
      "\x01"
      "Cx\x01\x00\x02\x00\x03\x00\x4D\x00",
      11);
  const std::string atom2 = std::string(
      "\x02"
      "CL\xFF\xFF\x00\x00\x00\x00\x40\x9C",
      11);
  const std::string spare = std::string(
      "\x01"
      "H\x07\x09\x00\x00\x00\x00\x00\x25\x00",
      11);
  PutFile("BENZOL.ZEV", std::string("\x02\x00", 2) + atom1 + atom2 + spare);
  RunResult run =
      Run("jbenzol\n"
          "a2\nh\n7\n8\n9\n37\n"
          "ebenzol\n");
  const std::string before = " 1.  C    1    2    3   77\r\n 2. CL   -1    0    0 40000\r\n";
  const std::string after = " 1.  C    1    2    3   77\r\n 2.  H    7    8    9   37\r\n";
  EXPECT_EQ(run.out, Title + LoadQuestion + LoadPrompt + "\r\n" + before + MenuPrompt +
                         EntryPrompt + AtomPrompts(2) + after + MenuPrompt + SavePrompt);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(File("BENZOL.ZEV"),
            std::string("\x02\x00", 2) + atom1 +
                AtomBytes("H", std::string("\x07\x00\x08\x00\x09\x00\x25\x00", 8)));
  EXPECT_EQ(Entries(), (std::set<std::string>{"BENZOL.ZEV"}));

  // Unchanged, the same bytes come back.
  std::string saved = File("BENZOL.ZEV");
  EXPECT_EQ(Run("JBENZOL.ZEV\neBENZOL\n").exitCode, 0);
  EXPECT_EQ(File("BENZOL.ZEV"), saved);
}

TEST_F(TebixPipe, AnAtomCountAbove50IsAskedAgain) {
  const std::string refused =
      "H\x94"
      "chstens 50 Atome.\r\n";
  RunResult run = Run("n51\n-1\n0\neEMPTY\n");
  EXPECT_EQ(run.out, Title + LoadQuestion + CountPrompt + refused + CountPrompt + refused +
                         CountPrompt + MenuPrompt + SavePrompt);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(File("EMPTY.ZEV"), std::string("\x00\x00", 2));
}

// An extended key (0 and a scan code: here up and left arrow) is one key other than J or E;
// its scan code does not become part of the number typed next.
TEST_F(TebixPipe, AnExtendedKeyIsOneOtherKey) {
  RunResult run = Run(std::string("\0H0\n\0K0\ne", 9) + "EMPTY\n");
  EXPECT_EQ(run.out, Title + LoadQuestion + CountPrompt + MenuPrompt + EntryPrompt + MenuPrompt +
                         SavePrompt);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(File("EMPTY.ZEV"), std::string("\x00\x00", 2));
}

// Output that is `before` and then the fatal error report, "Runtime error NNN at XXXX:XXXX."
// and CR LF (the report may start on a line of its own), with exit code NNN.
void ExpectRunError(const RunResult& run, const std::string& before, int code,
                    const std::string& what) {
  EXPECT_EQ(run.exitCode, code) << what;
  ASSERT_EQ(run.out.substr(0, before.size()), before) << what;
  std::string report = run.out.substr(before.size());
  if (report.starts_with("\r\n")) {
    report.erase(0, 2);
  }
  char number[4];
  std::snprintf(number, sizeof number, "%03d", code);
  const std::string head = "Runtime error " + std::string(number) + " at ";
  ASSERT_EQ(report.size(), head.size() + 12) << what << ": " << report;
  EXPECT_EQ(report.substr(0, head.size()), head) << what;
  EXPECT_EQ(report.substr(head.size() + 4, 1) + report.substr(head.size() + 9), ":.\r\n");
}

TEST_F(TebixPipe, FailuresEndWithTheFatalReport) {
  struct Case {
    std::string input;
    int code;
    std::string outputBefore;
  };
  const Case cases[] = {
      {"n12a\n", 106, Title + LoadQuestion + CountPrompt},
      {"n1\nc\n1.5\n", 106, Title + LoadQuestion + CountPrompt + AtomPrompts(1).substr(0, 40)},
      {"n0\na\n\n12a\n", 106, Title + LoadQuestion + CountPrompt + MenuPrompt + EntryPrompt},
      {"jNOPE\n", 2, Title + LoadQuestion + LoadPrompt},
      {"jnodir/NOPE\n", 3, Title + LoadQuestion + LoadPrompt},
      {"", 100, Title + "Soll eine Molek\x81l-Datei geladen werden (j/n)? "},
      {"n1\nc\n0\n", 100, Title + LoadQuestion + CountPrompt + AtomPrompts(1).substr(0, 48)},
      {"n0\ne", 100, Title + LoadQuestion + CountPrompt + MenuPrompt + SavePrompt},
  };
  for (const Case& c : cases) {
    ExpectRunError(Run(c.input), c.outputBefore, c.code, c.input);
  }
  EXPECT_TRUE(Entries().empty());
}

// A name that cannot be created is reported and asked for again, and so is an empty name, so
// the atoms typed are not lost; the name that works then gets them.
TEST_F(TebixPipe, ANameThatCannotBeCreatedIsAskedForAgain) {
  fs::create_directory(dir + "/DIR.ZEV");
  const std::string typed = "n1\nO\n0\n0\n0\n73\ne";
  const std::string before = Title + LoadQuestion + CountPrompt + AtomPrompts(1) +
                             " 1.  O    0    0    0   73\r\n" + MenuPrompt + SavePrompt;
  const std::string failed = "Fehler beim Schreiben der Datei ";
  // A missing folder, a folder of that name, a place no one may write to (not even root),
  // an empty name and one of blanks; then a name that works.
  RunResult run = Run(typed + "nodir/X\ndir\n/proc/TEBIX\n\n   \nwater\n");
  EXPECT_EQ(run.out, before + failed + "nodir/X.ZEV\r\n" + SavePrompt + failed + "dir.ZEV\r\n" +
                         SavePrompt + failed + "/proc/TEBIX.ZEV\r\n" + SavePrompt + SavePrompt +
                         SavePrompt);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(File("water.ZEV"),
            std::string("\x01\x00", 2) + AtomBytes("O", std::string(6, '\0')) + "\x49" + '\0');
  EXPECT_EQ(Entries(), (std::set<std::string>{"DIR.ZEV", "water.ZEV"}));

  // End of input while the name is asked for again is error 100, as everywhere.
  ExpectRunError(Run(typed + "nodir/X\n"), before + failed + "nodir/X.ZEV\r\n" + SavePrompt, 100,
                 "end after a failure");
  ExpectRunError(Run(typed + "\n"), before + SavePrompt, 100, "end after an empty name");
  EXPECT_EQ(Entries(), (std::set<std::string>{"DIR.ZEV", "water.ZEV"}));
}

// A full device: the write fails with error 101, and a former file stays as it was. The
// second run has the file size limit at zero, as a full disk would refuse the bytes.
TEST_F(TebixPipe, SavingOntoAFullDeviceIsError101AndKeepsTheFormerFile) {
  fs::create_symlink("/dev/full", dir + "/FULL.ZEV");
  const std::string before = Title + LoadQuestion + CountPrompt + MenuPrompt + SavePrompt;
  ExpectRunError(Run("n0\nefull\n"), before, 101, "/dev/full");
  EXPECT_TRUE(fs::is_symlink(dir + "/FULL.ZEV"));

  PutFile("OLD.ZEV", std::string("\x00\x00", 2));
  RunOptions options;
  options.args = {"-c", "trap '' XFSZ; ulimit -f 0; exec \"$0\"", ProgramPath("tebix")};
  options.input = "n1\nO\n0\n0\n0\n73\neOLD\n";
  options.workDir = dir;
  RunResult run = RunProgram("/bin/sh", options);
  ExpectRunError(run,
                 Title + LoadQuestion + CountPrompt + AtomPrompts(1) +
                     " 1.  O    0    0    0   73\r\n" + MenuPrompt + SavePrompt,
                 101, "size limit");
  EXPECT_EQ(File("OLD.ZEV"), std::string("\x00\x00", 2));
  EXPECT_EQ(Entries(), (std::set<std::string>{"FULL.ZEV", "OLD.ZEV"}));
}

// The bundled examples are what the generator makes, and tebix reads them.
TEST(TebixExamples, AreUpToDateAndLoad) {
  const testing_support::TempDir folder;
  const std::string& out = folder.Path();
  RunOptions options;
  options.args = {out};
  ASSERT_EQ(RunProgram(std::string(BIN_DIR) + "/../tools/make_examples", options).exitCode, 0);
  for (const char* name : {"WATER.ZEV", "METHANE.ZEV", "BENZENE.ZEV", "ETHANOL.ZEV"}) {
    std::string bundled = ReadFileBytes(std::string(SOURCE_DIR) + "/examples/" + name);
    EXPECT_FALSE(bundled.empty()) << name;
    EXPECT_EQ(ReadFileBytes(out + "/" + name), bundled) << name;
  }

  options.args = {};
  options.workDir = std::string(SOURCE_DIR) + "/examples";
  options.input = "jwater\ne" + out + "/COPY\n";
  RunResult run = RunProgram(ProgramPath("tebix"), options);
  EXPECT_EQ(run.out, Title + LoadQuestion + LoadPrompt +
                         "\r\n"
                         " 1.  O    0    0    0   73\r\n"
                         " 2.  H   76  -59    0   37\r\n"
                         " 3.  H  -76  -59    0   37\r\n" +
                         MenuPrompt + SavePrompt);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(ReadFileBytes(out + "/COPY.ZEV"), ReadFileBytes(options.workDir + "/WATER.ZEV"));
}

}  // namespace
