// --help and --version, the only command-line words the dialogue programs take, and the one
// addition to qex's parameters; every other word leaves the programs as they were.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace {

using testing_support::ProgramPath;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;

std::vector<std::string> Programs() {
  std::istringstream words(PROGRAMS);
  std::vector<std::string> programs;
  for (std::string word; words >> word;) {
    programs.push_back(word);
  }
  return programs;
}

RunResult RunWith(const std::string& program, std::vector<std::string> args,
                  const std::string& input = "") {
  RunOptions options;
  options.args = std::move(args);
  options.input = input;
  options.env = {"BGI_SNAPSHOT=/nonexistent/shot"};  // no key is read on the graphics screen
  return RunProgram(ProgramPath(program), options);
}

TEST(ProgramWords, EveryProgramTellsItsUsageAndRelease) {
  ASSERT_GE(Programs().size(), 4u);
  for (const std::string& program : Programs()) {
    const RunResult help = RunWith(program, {"--help"});
    EXPECT_EQ(help.exitCode, 0) << program;
    EXPECT_EQ(help.out.rfind("Usage: " + program, 0), 0u) << program << ":\n" << help.out;
    EXPECT_EQ(help.out.back(), '\n') << program;
    EXPECT_EQ(help.err, "") << program;

    const RunResult version = RunWith(program, {"--version"});
    EXPECT_EQ(version.exitCode, 0) << program;
    EXPECT_EQ(version.out.rfind(program + " " + PROJECT_VERSION, 0), 0u) << version.out;
    EXPECT_EQ(version.out.find('\n'), version.out.size() - 1) << "one line: " << version.out;
  }
}

// A help text that cannot be written is a failed write, not a success.
TEST(ProgramWords, AFullOutputIsAFailedWrite) {
  for (const char* program : {"tebix", "vistal", "qex", "curveplot"}) {
    for (const char* word : {"--help", "--version"}) {
      const std::string status = testing_support::ShellOutput(
          "'" + ProgramPath(program) + "' " + word + " >/dev/full 2>/dev/null; echo $?");
      EXPECT_EQ(status, "101\n") << program << " " << word;
    }
  }
}

// The dialogue programs ignore every other word: they start their dialogue as always (and end
// with error 100 at once, their input being empty).
TEST(ProgramWords, OtherWordsChangeNothing) {
  struct Case {
    const char* program;
    const char* title;
  };
  for (const Case& c : {Case{"tebix", "Tebix"}, Case{"vistal", "Vistal"},
                        Case{"curveplot", "mit/ohne Ausgleich"}}) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"-h"}, {"--HELP"}, {"file.zev", "--help"}, {"--versions"}}) {
      const RunResult run = RunWith(c.program, args);
      EXPECT_EQ(run.exitCode, 100) << c.program << " " << args[0];
      EXPECT_NE(run.out.find(c.title), std::string::npos) << c.program << ":\n" << run.out;
      EXPECT_NE(run.out.find("Runtime error 100 at"), std::string::npos) << c.program;
    }
  }
}

// qex keeps its usage screen without parameters, and takes --help only as the first word: in
// a later position it is a target name like any other.
TEST(ProgramWords, QexKeepsItsUsageScreenAndParameters) {
  const RunResult usage = RunWith("qex", {});
  EXPECT_EQ(usage.exitCode, 0);
  EXPECT_NE(usage.out.find("Korrekter Aufruf:  QEX von <nach> <wie> <schalter>"), std::string::npos)
      << usage.out;

  const RunResult missing = RunWith("qex", {"nosuchfile", "--help"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "\r\nQEX - Fehler: Datei 'Nosuchfile.PAS' nicht gefunden\r\n");
}

}  // namespace
