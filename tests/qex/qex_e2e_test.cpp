// qex as users meet it: command lines, bytes in and out through pipes, exit codes, files.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait.h"

namespace {

using testing_support::ProgramPath;
using testing_support::ReadFileBytes;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::WriteFileBytes;

const std::string Source = "program test;\r\nbegin\r\n  writeln('x') { hi }\r\nend.\r\n";
const std::string PlainOut = "PROGRAM test;\r\nBEGIN\r\n  WriteLn('x') { hi }\r\nEND.\r\n";

class QexRun : public testing_support::FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    PutFile("test.pas", Source);
  }

  RunResult Qex(std::vector<std::string> args, std::string input = "",
                std::vector<std::string> env = {}) {
    // Settings go through env(1), which replaces a variable the test run already has.
    RunOptions options;
    options.args = std::move(env);
    options.args.push_back(ProgramPath("qex"));
    options.args.insert(options.args.end(), args.begin(), args.end());
    options.input = std::move(input);
    options.workDir = dir;
    return RunProgram("/usr/bin/env", options);
  }

  // Keys typed ahead: standard input from a file, so every key is waiting from the start.
  RunResult QexTypedAhead(const std::string& keys, const std::vector<std::string>& args) {
    WriteFileBytes(dir + "/keys", keys);
    RunOptions options;
    options.args = {"-c", "exec \"$@\" < keys", "sh", ProgramPath("qex")};
    options.args.insert(options.args.end(), args.begin(), args.end());
    options.workDir = dir;
    return RunProgram("/bin/sh", options);
  }

  bool Exists(const std::string& name) { return std::filesystem::exists(dir + "/" + name); }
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
  std::filesystem::create_symlink("/dev/full", dir + "/full.dev");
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
  WriteFileBytes(dir + "/open.pas", "x := 1; { not closed\r\n");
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
    std::filesystem::remove_all(dir + "/sub");
    std::filesystem::create_directory(dir + "/sub");
    WriteFileBytes(dir + "/sub/test.pas", Source);
    RunOptions options;
    options.args = c.args;
    options.workDir = dir + "/sub";
    const RunResult result = RunProgram(ProgramPath("qex"), options);
    EXPECT_EQ(result.exitCode, 0) << c.created;
    EXPECT_EQ(result.out, "") << c.created;
    EXPECT_TRUE(std::filesystem::exists(dir + "/sub/" + c.created)) << c.created;
    if (c.created != "test.pas") {
      EXPECT_EQ(ReadFileBytes(dir + "/sub/" + c.created), PlainOut) << c.created;
    }
  }
  // A source name with a "." somewhere gets no ".PAS"; "\" separates folders.
  std::filesystem::create_directory(dir + "/deeper");
  WriteFileBytes(dir + "/noext", Source);
  RunOptions options;
  options.args = {"..\\noext", "copy.lst"};
  options.workDir = dir + "/deeper";
  EXPECT_EQ(RunProgram(ProgramPath("qex"), options).exitCode, 0);
  EXPECT_EQ(ReadFileBytes(dir + "/deeper/COPY.LST"), PlainOut);
}

TEST_F(QexRun, AppendCutsAtCtrlZNearTheEnd) {
  const std::string nec("\x1B\x00\x1BR\x00\x1BM\x1Bl\x0C", 10);
  WriteFileBytes(dir + "/list.txt", "old text\r\n\x1A\x1A junk");
  ASSERT_EQ(Qex({"test.pas", "LIST.TXT", "plain", "-A"}).exitCode, 0);
  EXPECT_EQ(File("list.txt"), "old text\r\n" + PlainOut);
  EXPECT_FALSE(Exists("LIST.TXT"));

  // A Ctrl-Z before the last 128 bytes stays.
  const std::string early = "\x1A" + std::string(200, 'o');
  WriteFileBytes(dir + "/early.txt", early);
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
  WriteFileBytes(dir + "/src.pas", Source);
  WriteFileBytes(dir + "/SRC.PAS", "program other;\r\n");
  WriteFileBytes(dir + "/out.txt", "lower");
  WriteFileBytes(dir + "/OUT.TXT", "upper");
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
  std::filesystem::permissions(dir, std::filesystem::perms::all);
  const std::string old = "old text\r\n\x1A";
  for (const Case& c : cases) {
    const std::string path = dir + "/log.txt";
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
    options.workDir = dir;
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
  WriteFileBytes(dir + "/long.pas", lines);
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

// A fake spooler command first on PATH: it takes the job, or refuses it. No print scheduler
// answers (CUPS_SERVER names no socket), so the format is given by PRN_FORMAT.
class QexPrinterDouble : public QexRun {
 protected:
  std::vector<std::string> PathWith(const std::string& script, const std::string& format = "raw") {
    std::filesystem::create_directory(dir + "/bin");
    WriteFileBytes(dir + "/bin/lp", "#!/bin/sh\n" + script);
    std::filesystem::permissions(dir + "/bin/lp", std::filesystem::perms::owner_all);
    return {"PATH=" + dir + "/bin:/usr/bin:/bin", "PRN_FORMAT=" + format,
            "CUPS_SERVER=" + dir + "/no-scheduler.sock"};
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

TEST_F(QexPrinterDouble, ForcedPdfIsANormalJob) {
  const auto env = PathWith("[ -z \"$*\" ] || exit 9\ncat > \"$(dirname \"$0\")/job\"\n", "PDF");
  const RunResult result = Qex({"test.pas", "prn", "necp6"}, "", env);
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
  EXPECT_EQ(File("bin/job").substr(0, 5), "%PDF-");
}

TEST_F(QexPrinterDouble, RefusedJobIsAnOutputFailure) {
  for (const char* format : {"raw", "pdf"}) {
    const auto env =
        PathWith("cat > /dev/null\necho 'lp: Error - no such queue' >&2\nexit 1\n", format);
    const RunResult refused = Qex({"test.pas", "prn"}, "", env);
    EXPECT_EQ(refused.out, "QEX - Fehler bei der Ausgabe nach 'PRN'\r\n");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "qex: the print spooler refused the job: lp: Error - no such queue\n");
  }
  const auto gone = PathWith("exit 1\n");  // stops reading at once
  EXPECT_EQ(Qex({"test.pas", "prn"}, "", gone).exitCode, 1);
}

TEST_F(QexPrinterDouble, NoSpoolerCommandOrNoPrinter) {
  const std::string openFailure =
      "\r\nQEX - Fehler beim \x99"
      "ffnen der Datei 'PRN'\r\n";
  const RunResult missing = Qex({"test.pas", "prn"}, "", {"PATH=" + dir + "/nowhere"});
  EXPECT_EQ(missing.out, openFailure);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err,
            "qex: there is no print spooler (no lp command on PATH): install cups-client\n");
  // Chosen by the destination, but no scheduler answers.
  auto env = PathWith("cat > /dev/null\n");
  env.push_back("PRN_FORMAT=");
  const RunResult unreachable = Qex({"test.pas", "prn"}, "", env);
  EXPECT_EQ(unreachable.out, openFailure);
  EXPECT_EQ(unreachable.exitCode, 1);
  EXPECT_EQ(unreachable.err,
            "qex: no print scheduler answers: install and start cups, or set CUPS_SERVER\n");
}

// A spooler command in the working folder, or in a relative PATH folder, never runs.
TEST_F(QexPrinterDouble, SpoolerOnlyFromAbsoluteFolders) {
  PathWith("/usr/bin/touch ran\n/bin/cat > /dev/null\n");
  std::filesystem::copy_file(dir + "/bin/lp", dir + "/lp");
  for (const char* path : {"", ":", ".", "bin", ".:bin:/nowhere", "/nowhere::"}) {
    const RunResult result =
        Qex({"test.pas", "prn"}, "", {std::string("PATH=") + path, "PRN_FORMAT=raw"});
    EXPECT_EQ(result.exitCode, 1) << path;
    EXPECT_FALSE(std::filesystem::exists(dir + "/ran")) << path;
  }
}

// The spooler command inherits none of the program's files (the source is open meanwhile).
TEST_F(QexPrinterDouble, SpoolerInheritsNoFiles) {
  for (const char* format : {"raw", "pdf"}) {
    const auto env = PathWith(
        "for fd in /proc/$$/fd/*; do readlink \"$fd\"; done > \"$(dirname \"$0\")/fds\"\n"
        "cat > /dev/null\n",
        format);
    ASSERT_EQ(Qex({"test.pas", "prn"}, "", env).exitCode, 0);
    const std::string fds = File("bin/fds");
    EXPECT_EQ(fds.find("test.pas"), std::string::npos) << format << "\n" << fds;
  }
}

// The real spooler: a private cupsd with a raw default queue "qextest" and a queue "qexpdf"
// that takes PDF on Letter paper, whose backends keep each job in a file.
class QexSpooler : public QexRun {
 protected:
  void SetUp() override {
    QexRun::SetUp();
    script_ = std::string(QEX_TEST_DIR) + "/spooler.sh";
    if (std::system((script_ + " " + dir + " start").c_str()) != 0) {
      std::system((script_ + " " + dir + " stop").c_str());
      GTEST_SKIP() << "no print spooler can be started here (needs root and cupsd)";
    }
    spool_ = dir + "/spool-test";
  }
  void TearDown() override { std::system((script_ + " " + dir + " stop").c_str()); }

  // Prints through the spooler (PRINTER and PRN_FORMAT as given, empty for none) and returns
  // what the queue's backend received in the file, empty when nothing came.
  std::string Print(const std::vector<std::string>& args, const std::string& printer,
                    const std::string& format, const std::string& jobFile,
                    RunResult* result = nullptr) {
    const std::string job = spool_ + "/" + jobFile;
    std::filesystem::remove(job);
    // env(1) options first: -u leaves a setting out.
    std::vector<std::string> env = {"-u", "LPDEST"};
    if (printer.empty()) {
      env.insert(env.end(), {"-u", "PRINTER"});
    }
    if (format.empty()) {
      env.insert(env.end(), {"-u", "PRN_FORMAT"});
    }
    env.push_back("CUPS_SERVER=" + spool_ + "/cups.sock");
    if (!printer.empty()) {
      env.push_back("PRINTER=" + printer);
    }
    if (!format.empty()) {
      env.push_back("PRN_FORMAT=" + format);
    }
    const RunResult run = Qex(args, "", env);
    if (result != nullptr) {
      *result = run;
    }
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    std::string bytes;
    if (run.exitCode == 0) {
      testing_support::WaitUntil([&] {  // the backend runs later
        bytes = ReadFileBytes(job);
        return !bytes.empty();
      });
    }
    return bytes;
  }

  std::string script_;
  std::string spool_;
};

// Runs a tool on the given arguments.
RunResult Tool(const std::string& path, std::vector<std::string> args) {
  RunOptions options;
  options.args = std::move(args);
  return RunProgram(path, options);
}

// The printer's date and time in a header, which differ between two runs.
std::string WithoutClock(const std::string& text) {
  // "9" in a shape stands for any digit.
  const auto shaped = [&](std::size_t at, std::string_view shape) {
    if (at + shape.size() > text.size()) {
      return false;
    }
    for (std::size_t i = 0; i < shape.size(); ++i) {
      const char c = text[at + i];
      if (shape[i] == '9' ? (c < '0' || c > '9') : c != shape[i]) {
        return false;
      }
    }
    return true;
  };
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    if (shaped(at, "99.99.99") || shaped(at, "99:99:99")) {
      out += text[at + 2] == '.' ? "DATE" : "TIME";
      at += 8;
    } else {
      out += text[at++];
    }
  }
  return out;
}

// A line as a text tool reads it back from a PDF: blanks between words are counted from
// positions, so only the words and their order are compared.
std::string Words(const std::string& line) {
  std::string out;
  std::istringstream words(line);
  for (std::string word; words >> word;) {
    out += (out.empty() ? "" : " ") + word;
  }
  return out;
}

using Pages = std::vector<std::vector<std::string>>;

// The non-empty lines of each page: pages end at the separator, lines at the line end.
Pages SplitPages(const std::string& text, const std::string& pageEnd, const std::string& lineEnd) {
  Pages pages;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(pageEnd, start)) != std::string::npos;
       start = end + pageEnd.size()) {
    const std::string page = text.substr(start, end - start);
    pages.emplace_back();
    std::size_t from = 0;
    for (std::size_t to = 0; from <= page.size(); from = to + lineEnd.size()) {
      to = page.find(lineEnd, from);
      to = to == std::string::npos ? page.size() : to;
      const std::string line = Words(WithoutClock(page.substr(from, to - from)));
      if (!line.empty()) {
        pages.back().push_back(line);
      }
    }
  }
  return pages;
}

// The printed text of a listing: escape codes of the two printer kinds dropped, the code page
// 437 letters of the source as UTF-8.
std::string PrintedText(const std::string& listing) {
  std::string out;
  for (std::size_t i = 0; i < listing.size(); ++i) {
    const auto byte = static_cast<unsigned char>(listing[i]);
    if (byte == 0x1B) {
      const char code = i + 1 < listing.size() ? listing[i + 1] : '\0';
      i += code == 'R' || code == 'l' ? 2 : 1;
      continue;
    }
    const std::pair<unsigned char, const char*> letters[] = {
        {0x84, "\xC3\xA4"}, {0x94, "\xC3\xB6"}, {0x81, "\xC3\xBC"}, {0xE1, "\xC3\x9F"},
        {0x8E, "\xC3\x84"}, {0x99, "\xC3\x96"}, {0x9A, "\xC3\x9C"}};
    std::string letter(1, static_cast<char>(byte));
    for (const auto& [code, utf8] : letters) {
      letter = code == byte ? utf8 : letter;
    }
    out += letter;
  }
  return out;
}

TEST_F(QexSpooler, RawQueueGetsTheKindsBytes) {
  for (const char* kind : {"prn", "necp6"}) {
    const std::string job = Print({"test.pas", "prn", kind}, "", "", "job.prn");
    ASSERT_EQ(Qex({"test.pas", "out.lst", kind}).exitCode, 0);
    EXPECT_EQ(WithoutClock(job), WithoutClock(File("OUT.LST"))) << kind;
  }
}

TEST_F(QexSpooler, OtherQueuesGetThePrintedPagesAsPdf) {
  std::string source =
      "program Gr\x81\xE1"
      "e; { \x8E\x99\x9A \x84\x94\x81 }\r\n";
  for (int i = 1; i <= 130; ++i) {
    source += "  writeln('Zeile " + std::to_string(i) + " f\x81r K\x94ln'); (* S\x84tze *)\r\n";
  }
  WriteFileBytes(dir + "/long.pas", source + "end.\r\n");
  const char* const kinds[] = {"prn", "necp6"};
  for (const char* kind : kinds) {
    const std::string pdf = Print({"long.pas", "prn", kind}, "qexpdf", "", "job.pdf");
    ASSERT_EQ(pdf.substr(0, 5), "%PDF-") << kind;
    WriteFileBytes(dir + "/job.pdf", pdf);
    const RunResult text =
        Tool("/usr/bin/pdftotext", {"-layout", "-enc", "UTF-8", dir + "/job.pdf", "-"});
    if (text.exitCode != 0) {
      GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    ASSERT_EQ(Qex({"long.pas", "long.lst", kind}).exitCode, 0);
    const Pages printed = SplitPages(PrintedText(File("LONG.LST")), "\r\f", "\r\n");
    EXPECT_EQ(printed.size(), 3u) << kind;  // 60 and 63 lines of text a page
    EXPECT_EQ(SplitPages(text.out, "\f", "\n"), printed) << kind;
    EXPECT_NE(text.out.find("Zeile 130 f\xC3\xBCr K\xC3\xB6ln"), std::string::npos) << text.out;
    const std::string info = Tool("/usr/bin/pdfinfo", {dir + "/job.pdf"}).out;
    EXPECT_NE(info.find("Page size:       612 x 792 pts (letter)"), std::string::npos) << info;
    const std::string fonts = Tool("/usr/bin/pdffonts", {dir + "/job.pdf"}).out;
    const bool marked = std::string(kind) == "necp6";
    EXPECT_NE(fonts.find("DejaVuSansMono "), std::string::npos) << fonts;
    EXPECT_EQ(fonts.find("DejaVuSansMono-Bold ") != std::string::npos, marked) << fonts;
    EXPECT_EQ(fonts.find("DejaVuSansMono-Oblique ") != std::string::npos, marked) << fonts;
  }
}

TEST_F(QexSpooler, FormatForcedEitherWay) {
  EXPECT_EQ(Print({"test.pas", "prn", "necp6"}, "", "pdf", "job.prn").substr(0, 5), "%PDF-");
  const std::string raw = Print({"test.pas", "prn", "necp6"}, "qexpdf", "raw", "job.pdf");
  ASSERT_EQ(Qex({"test.pas", "out.lst", "necp6"}).exitCode, 0);
  EXPECT_EQ(WithoutClock(raw), WithoutClock(File("OUT.LST")));
}

TEST_F(QexSpooler, NoSuchPrinter) {
  const RunResult result = Qex({"test.pas", "prn"}, "",
                               {"-u", "LPDEST", "-u", "PRN_FORMAT",
                                "CUPS_SERVER=" + spool_ + "/cups.sock", "PRINTER=nosuch"});
  EXPECT_EQ(result.out,
            "\r\nQEX - Fehler beim \x99"
            "ffnen der Datei 'PRN'\r\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "qex: no printer to print on: set PRINTER to a queue, or choose a default queue "
            "with lpoptions -d\n");
}

}  // namespace
