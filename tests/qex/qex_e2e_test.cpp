// qex as users meet it: command lines, bytes in and out through pipes, exit codes, files.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "tests/support/process.h"

namespace {

using testing_support::MakeTempDir;
using testing_support::ProgramPath;
using testing_support::ReadFileBytes;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::WriteFileBytes;

const std::string Source = "program test;\r\nbegin\r\n  writeln('x') { hi }\r\nend.\r\n";
const std::string PlainOut = "PROGRAM test;\r\nBEGIN\r\n  WriteLn('x') { hi }\r\nEND.\r\n";

class QexRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir();
    WriteFileBytes(dir_ + "/test.pas", Source);
  }
  void TearDown() override {
    std::error_code error;
    std::filesystem::remove_all(dir_, error);
  }

  RunResult Qex(std::vector<std::string> args, std::string input = "",
                std::vector<std::string> env = {}) {
    // Settings go through env(1), which replaces a variable the test run already has.
    RunOptions options;
    options.args = std::move(env);
    options.args.push_back(ProgramPath("qex"));
    options.args.insert(options.args.end(), args.begin(), args.end());
    options.input = std::move(input);
    options.workDir = dir_;
    return RunProgram("/usr/bin/env", options);
  }

  // Keys typed ahead: standard input from a file, so every key is waiting from the start.
  RunResult QexTypedAhead(const std::string& keys, const std::vector<std::string>& args) {
    WriteFileBytes(dir_ + "/keys", keys);
    RunOptions options;
    options.args = {"-c", "exec \"$@\" < keys", "sh", ProgramPath("qex")};
    options.args.insert(options.args.end(), args.begin(), args.end());
    options.workDir = dir_;
    return RunProgram("/bin/sh", options);
  }

  std::string File(const std::string& name) { return ReadFileBytes(dir_ + "/" + name); }
  bool Exists(const std::string& name) { return std::filesystem::exists(dir_ + "/" + name); }

  std::string dir_;
};

TEST_F(QexRun, UsageScreenWithoutParameters) {
  const char* lines[] = {
      "",
      "QEX - Lindrav. Autor: Quendor 890224",
      "====================================================",
      "Korrekter Aufruf:  QEX von <nach> <wie> <schalter>",
      "        Beispiel:  QEX Test.pas prn necp6  -p",
      "",
      " von:  DateiName des Quelltextes.     (1. Parameter)",
      "       '.PAS' wird ggf. erg\x84nzt.",
      "",
      " nach: Dateiname der Ausgabe.         (2. Parameter)",
      "       (keine Angabe) = Ausgabe zum Bildschirm",
      "       CON            = Ausgabe zum Bildschirm",
      "       PRN            = Ausgabe zum Drucker",
      " wie:                                 (3. Parameter)",
      "       (keine Angabe) = passend f\x81r Ziel-Datei",
      "       CON            = f\x81r Bildschirm",
      "       NECP6          = f\x81r Drucker NEC-P6 und \x84hn.",
      "       NORTON         = f\x81r NORTON-Guides",
      "       PRN            = f\x81r Standard-Drucker",
      "",
      " schalter:          (ohne Leerstellen, 4. Parameter)",
      "       -A             = Anf\x81gen an die Ausgabedatei",
      "       -C             = keine Schl\x81sselwort-Konvertierung",
      "       -P             = kein Seitenvorschub am Ende",
  };
  std::string expected;
  for (const char* line : lines) {
    expected += std::string(line) + "\r\n";
  }
  const RunResult result = Qex({});
  EXPECT_EQ(result.out, expected);
  EXPECT_EQ(result.exitCode, 0);
}

TEST_F(QexRun, MessagesAndExitCodes) {
  std::filesystem::create_symlink("/dev/full", dir_ + "/full.dev");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"nope"}, "\r\nQEX - Fehler: Datei 'Nope.PAS' nicht gefunden\r\n"},
      {{"test.pas", "test"}, "\r\nQEX - Fehler: Ein- und Ausgabedatei 'Test.pas' identisch\r\n"},
      {{"test.pas", "nodir/x.txt"},
       "\r\nQEX - Fehler beim \x99"
       "ffnen der Datei 'NODIR/X.TXT'\r\n"},
      {{"test.pas", "full.dev"}, "QEX - Fehler bei der Ausgabe nach 'FULL.DEV'\r\n"},
      // Another spelling of the source itself would destroy it: refused as well.
      {{"test.pas", ".\\TEST.PAS"},
       "\r\nQEX - Fehler: Ein- und Ausgabedatei 'Test.pas' identisch\r\n"},
      {{"test.pas", "./test.pas", "", "-a"},
       "\r\nQEX - Fehler: Ein- und Ausgabedatei 'Test.pas' identisch\r\n"},
      {{"test.pas", "full.dev", "x", "-a"}, "QEX - Fehler bei der Ausgabe nach 'FULL.DEV'\r\n"},
  };
  for (const Case& c : cases) {
    const RunResult result = Qex(c.args);
    EXPECT_EQ(result.out, c.message) << c.args[0] << " " << c.args.size();
    EXPECT_EQ(result.exitCode, 1);
  }
  EXPECT_EQ(File("test.pas"), Source);
  WriteFileBytes(dir_ + "/open.pas", "x := 1; { not closed\r\n");
  const RunResult warned = Qex({"open", "out.txt"});
  EXPECT_EQ(warned.out, "\r\nQEX - WARNUNG: unerwartetes Datei-Ende\r\n");
  EXPECT_EQ(warned.exitCode, 1);
  EXPECT_EQ(File("OUT.TXT"), "x := 1; { not closed\r\n");
}

TEST_F(QexRun, NamingOfSourceAndTarget) {
  // The screen is the default target, with its start bytes and no pauses for a short text.
  const RunResult shown = Qex({"test"});
  EXPECT_EQ(shown.out, "\r\n\n" + PlainOut);
  EXPECT_EQ(shown.exitCode, 0);

  struct Case {
    std::vector<std::string> args;
    std::string created;
  };
  const Case cases[] = {
      {{"test.pas", "liste"}, "LISTE.pas"},        {{"test", "liste"}, "LISTE.PAS"},
      {{"test.pas", "lpt1"}, "LPT1.pas"},          {{"Test.pas", "-c"}, "-C.pas"},
      {{"test.pas", "out.txt", "xyz"}, "OUT.TXT"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir_ + "/sub");
    std::filesystem::create_directory(dir_ + "/sub");
    WriteFileBytes(dir_ + "/sub/test.pas", Source);
    RunOptions options;
    options.args = c.args;
    options.workDir = dir_ + "/sub";
    const RunResult result = RunProgram(ProgramPath("qex"), options);
    EXPECT_EQ(result.exitCode, 0) << c.created;
    EXPECT_EQ(result.out, "") << c.created;
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/sub/" + c.created)) << c.created;
    if (c.created != "test.pas") {
      EXPECT_EQ(ReadFileBytes(dir_ + "/sub/" + c.created), PlainOut) << c.created;
    }
  }
  // A source name with a "." somewhere gets no ".PAS"; "\" separates folders.
  std::filesystem::create_directory(dir_ + "/deeper");
  WriteFileBytes(dir_ + "/noext", Source);
  RunOptions options;
  options.args = {"..\\noext", "copy.lst"};
  options.workDir = dir_ + "/deeper";
  EXPECT_EQ(RunProgram(ProgramPath("qex"), options).exitCode, 0);
  EXPECT_EQ(ReadFileBytes(dir_ + "/deeper/COPY.LST"), PlainOut);
}

TEST_F(QexRun, AppendCutsAtCtrlZNearTheEnd) {
  const std::string nec("\x1B\x00\x1BR\x00\x1BM\x1Bl\x0C", 10);
  WriteFileBytes(dir_ + "/list.txt", "old text\r\n\x1A\x1A junk");
  ASSERT_EQ(Qex({"test.pas", "LIST.TXT", "plain", "-A"}).exitCode, 0);
  EXPECT_EQ(File("list.txt"), "old text\r\n" + PlainOut);
  EXPECT_FALSE(Exists("LIST.TXT"));

  // A Ctrl-Z before the last 128 bytes stays.
  const std::string early = "\x1A" + std::string(200, 'o');
  WriteFileBytes(dir_ + "/early.txt", early);
  ASSERT_EQ(Qex({"test.pas", "early.txt", "plain", "-a-p"}).exitCode, 0);
  EXPECT_EQ(File("early.txt"), early + PlainOut);

  // Missing: created; without -A: overwritten.
  ASSERT_EQ(Qex({"test.pas", "new.txt", "necp6", "-A"}).exitCode, 0);
  EXPECT_EQ(File("NEW.TXT").substr(0, 10), nec);
  ASSERT_EQ(Qex({"test.pas", "list.txt"}).exitCode, 0);
  EXPECT_EQ(File("list.txt"), PlainOut);
}

// Where names differ only in case, the file spelled as typed is read and written, although
// the stored source name has its first letter upper-cased and the target name is upper-cased.
TEST_F(QexRun, TheNameSpelledAsTypedWinsAmongCaseVariants) {
  WriteFileBytes(dir_ + "/src.pas", Source);
  WriteFileBytes(dir_ + "/SRC.PAS", "program other;\r\n");
  WriteFileBytes(dir_ + "/out.txt", "lower");
  WriteFileBytes(dir_ + "/OUT.TXT", "upper");
  ASSERT_EQ(Qex({"src", "out.txt", "plain"}).exitCode, 0);
  EXPECT_EQ(File("out.txt"), PlainOut);
  EXPECT_EQ(File("OUT.TXT"), "upper");
  ASSERT_EQ(Qex({"SRC.PAS", "OUT.TXT", "plain"}).exitCode, 0);
  EXPECT_EQ(File("OUT.TXT"), "PROGRAM other;\r\n");
  // A new target still gets the upper-cased name; an equal name is still refused.
  ASSERT_EQ(Qex({"src", "fresh", "plain"}).exitCode, 0);
  EXPECT_EQ(File("FRESH.PAS"), PlainOut);
  EXPECT_EQ(Qex({"src.pas", "src"}).exitCode, 1);
  EXPECT_EQ(File("src.pas"), Source);
}

// Appending never truncates: a file that may be written but not read is appended to (uncut),
// and one that cannot be appended to at all stays as it was, with the message and exit code 1.
// Run as an ordinary user (root could read any file).
TEST_F(QexRun, AppendNeverTruncatesAFileItCannotRead) {
  struct Case {
    std::filesystem::perms mode;
    int exitCode;
    bool appended;
  };
  const Case cases[] = {
      {std::filesystem::perms::owner_write, 0, true},
      {std::filesystem::perms::owner_read, 1, false},
  };
  std::filesystem::permissions(dir_, std::filesystem::perms::all);
  const std::string old = "old text\r\n\x1A";
  for (const Case& c : cases) {
    const std::string path = dir_ + "/log.txt";
    std::filesystem::remove(path);
    WriteFileBytes(path, old);
    std::vector<std::string> args = {ProgramPath("qex"), "test.pas", "log.txt", "x", "-A"};
    if (geteuid() == 0) {
      ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
      args.insert(args.begin(),
                  {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"});
    }
    std::filesystem::permissions(path, c.mode);
    RunOptions options;
    options.args = std::vector<std::string>(args.begin() + 1, args.end());
    options.workDir = dir_;
    const RunResult result = RunProgram(args.front(), options);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.out;
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadFileBytes(path), c.appended ? old + PlainOut : old);
    if (!c.appended) {
      EXPECT_EQ(result.out,
                "\r\nQEX - Fehler beim \x99"
                "ffnen der Datei 'LOG.TXT'\r\n");
    }
  }
}

// True when the text matches the pattern, in which "#" stands for any digit.
bool MatchesDigits(const std::string& text, const std::string& pattern) {
  if (text.size() != pattern.size()) {
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (pattern[i] == '#' ? !digit : pattern[i] != text[i]) {
      return false;
    }
  }
  return true;
}

TEST_F(QexRun, PrinterKindToAFileHasDatedHeaders) {
  ASSERT_EQ(Qex({"test.pas", "out.lst", "prn", "-c"}).exitCode, 0);
  const std::string m8(8, ' ');
  EXPECT_TRUE(MatchesDigits(
      File("OUT.LST"), "\r\n\n" + m8 + "##.##.##  ##:##:##  Seite  1" + std::string(36, ' ') +
                           "Test.pas\r\n\n\n" + m8 + "program test;\r\n" + m8 + "begin\r\n" + m8 +
                           "  writeln('x') { hi }\r\n" + m8 + "end.\r\n\r\x0C"))
      << File("OUT.LST");
  ASSERT_EQ(Qex({"test.pas", "out.lst", "prn", "-p"}).exitCode, 0);
  EXPECT_EQ(File("OUT.LST").substr(File("OUT.LST").size() - 6), "END.\r\n");
}

TEST_F(QexRun, ScreenPauseReadsTheKeyboard) {
  std::string lines;
  for (int i = 0; i < 30; ++i) {
    lines += "x" + std::to_string(i) + ";\r\n";
  }
  WriteFileBytes(dir_ + "/long.pas", lines);
  const std::string prompt = std::string(60, ' ') + "(Leer-) Taste ...";
  // No key waiting at the first pause and the input at its end: the fatal input error.
  const RunResult ended = Qex({"long"});
  EXPECT_EQ(ended.exitCode, 100);
  EXPECT_NE(ended.out.find(prompt + "Runtime error 100 at "), std::string::npos);
  // A blank typed ahead switches pausing off.
  const RunResult blank = QexTypedAhead(" ", {"long"});
  EXPECT_EQ(blank.out, "\r\n\n" + lines);
  EXPECT_EQ(blank.exitCode, 0);
  // ESC typed ahead stops copying; the forced pause takes the second ESC.
  const RunResult stopped = QexTypedAhead("\x1B\x1B", {"long"});
  EXPECT_EQ(stopped.out, "\r\n\nx0\r\n" + prompt);
  EXPECT_EQ(stopped.exitCode, 0);
  // Another key typed ahead forces a pause at the next line end (where input has ended).
  const RunResult paused = QexTypedAhead("x", {"long"});
  const std::string forced = "\r\n\nx0;\r\n" + prompt + "Runtime error 100 at ";
  EXPECT_EQ(paused.out.substr(0, forced.size()), forced);
  EXPECT_EQ(paused.exitCode, 100);
}

// A fake spooler command first on PATH: it takes the job, or refuses it.
class QexPrinterDouble : public QexRun {
 protected:
  std::vector<std::string> PathWith(const std::string& script) {
    std::filesystem::create_directory(dir_ + "/bin");
    WriteFileBytes(dir_ + "/bin/lp", "#!/bin/sh\n" + script);
    std::filesystem::permissions(dir_ + "/bin/lp", std::filesystem::perms::owner_all);
    return {"PATH=" + dir_ + "/bin:/usr/bin:/bin"};
  }
};

TEST_F(QexPrinterDouble, JobGetsThePrinterBytes) {
  const auto env = PathWith("[ \"$*\" = '-o raw' ] || exit 9\ncat > \"$(dirname \"$0\")/job\"\n");
  ASSERT_EQ(Qex({"test.pas", "prn", "necp6", "-c"}, "", env).exitCode, 0);
  ASSERT_EQ(Qex({"test.pas", "out.txt", "necp6", "-c"}, "", env).exitCode, 0);
  const std::string file = File("OUT.TXT");
  const std::string job = File("bin/job");
  // Equal apart from the clock in the header.
  ASSERT_EQ(job.size(), file.size());
  EXPECT_EQ(job.substr(0, 13), file.substr(0, 13));
  EXPECT_EQ(job.substr(40), file.substr(40));
}

TEST_F(QexPrinterDouble, RefusedJobIsAnOutputFailure) {
  const auto env = PathWith("cat > /dev/null\nexit 1\n");
  const RunResult refused = Qex({"test.pas", "prn"}, "", env);
  EXPECT_EQ(refused.out, "QEX - Fehler bei der Ausgabe nach 'PRN'\r\n");
  EXPECT_EQ(refused.exitCode, 1);
  const auto gone = PathWith("exit 1\n");  // stops reading at once
  EXPECT_EQ(Qex({"test.pas", "prn"}, "", gone).exitCode, 1);
  const RunResult missing = Qex({"test.pas", "prn"}, "", {"PATH=" + dir_ + "/nowhere"});
  EXPECT_EQ(missing.out,
            "\r\nQEX - Fehler beim \x99"
            "ffnen der Datei 'PRN'\r\n");
  EXPECT_EQ(missing.exitCode, 1);
}

// The real spooler: a private cupsd with a raw queue whose backend keeps the job in a file.
TEST_F(QexRun, PrintsThroughTheSpooler) {
  const std::string script = std::string(QEX_TEST_DIR) + "/spooler.sh";
  if (std::system((script + " " + dir_ + " start").c_str()) != 0) {
    std::system((script + " " + dir_ + " stop").c_str());
    GTEST_SKIP() << "no print spooler can be started here (needs root and cupsd)";
  }
  const std::string spool = dir_ + "/spool-test";
  const RunResult result =
      Qex({"test.pas", "prn", "prn", "-c"}, "", {"CUPS_SERVER=" + spool + "/cups.sock"});
  std::string job;
  for (int i = 0; i < 200 && job.empty(); ++i) {  // the backend runs after lp returns
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    job = ReadFileBytes(spool + "/job.prn");
  }
  std::system((script + " " + dir_ + " stop").c_str());
  EXPECT_EQ(result.exitCode, 0) << result.out;
  ASSERT_EQ(Qex({"test.pas", "out.lst", "prn", "-c"}).exitCode, 0);
  const std::string file = File("OUT.LST");
  ASSERT_EQ(job.size(), file.size()) << job;
  EXPECT_EQ(job.substr(40), file.substr(40));
}

}  // namespace
