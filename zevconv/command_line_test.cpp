/*
 * Checks the parsing of the command line, the naming rules for the molecule-file side and the
 * usage text. The cases pin down each message word for word, so changing a message in
 * command_line.cpp needs the same change here.
 */
#include "zevconv/command_line.h"

#include <gtest/gtest.h>

#include "zevconv/run.h"

namespace zevconv {
namespace {

TEST(CommandLine, NamesAndOptionsInAnyOrder) {
  CommandLine line = ParseCommandLine(
      {"--radius", "vdw", "in.pdb", "--heavy-atoms", "OUT", "--index=3", "--centre", "--verbose"});
  EXPECT_EQ(line.error, "");
  EXPECT_EQ(line.input, "in.pdb");
  EXPECT_EQ(line.output, "OUT");
  EXPECT_EQ(line.import.radius, RadiusKind::VanDerWaals);
  EXPECT_TRUE(line.import.heavyAtomsOnly);
  EXPECT_TRUE(line.import.centre);
  EXPECT_EQ(line.index, 3);
  EXPECT_TRUE(line.importOnly);
  EXPECT_TRUE(line.verbose);

  // After "--", a name starting with "-" is taken as the output. With no import option given,
  // importOnly stays false and the defaults hold.
  line = ParseCommandLine({"A.ZEV", "--", "-odd.sdf"});
  EXPECT_EQ(line.error, "");
  EXPECT_EQ(line.output, "-odd.sdf");
  EXPECT_FALSE(line.importOnly);
  EXPECT_EQ(line.import.radius, RadiusKind::Covalent);
  EXPECT_EQ(line.index, 1);
}

TEST(CommandLine, HelpAndVersionWinOverEverythingElse) {
  EXPECT_TRUE(ParseCommandLine({"--help"}).help);
  EXPECT_TRUE(ParseCommandLine({"x", "--version"}).version);
  EXPECT_EQ(ParseCommandLine({"--version"}).error, "");
}

TEST(CommandLine, MistakesAreNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Each case checks the first error only; "--index=" yields the empty value and so gets the
  // ParseIndex message rather than the missing-value one.
  const Case cases[] = {
      {{}, "two file names are needed: INPUT OUTPUT"},
      {{"a.xyz"}, "two file names are needed: INPUT OUTPUT"},
      {{"a.xyz", "B", "c"}, "more than two file names given"},
      {{"a.xyz", "B", "--bogus"}, "unknown option --bogus"},
      {{"a.xyz", "B", "--radius"}, "--radius needs a value: covalent or vdw"},
      {{"a.xyz", "B", "--radius", "ionic"}, "--radius takes covalent or vdw, not \"ionic\""},
      {{"a.xyz", "B", "--index", "0"}, "--index takes a whole number from 1 up, not \"0\""},
      {{"a.xyz", "B", "--index=2x"}, "--index takes a whole number from 1 up, not \"2x\""},
      {{"a.xyz", "B", "--index="}, "--index takes a whole number from 1 up, not \"\""},
      {{"a.xyz", "B", "--index"}, "--index needs a number"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << c.error;
  }
}

TEST(FileNames, TheMoleculeFileSideAndTheFormat) {
  struct Case {
    std::string name;
    bool moleculeFile;
    std::string named;
    std::string extension;
  };
  // As these cases expect, a dot counts only in the last part of a path, after "/" or "\". A last
  // part without a dot gets ".ZEV", "caffeine." is no molecule file and has an empty extension,
  // and only the text after the last dot is the extension, in lower case.
  const Case cases[] = {
      {"CAFFEINE", true, "CAFFEINE.ZEV", ""},
      {"caffeine.zev", true, "caffeine.zev", "zev"},
      {"a.b/caffeine", true, "a.b/caffeine.ZEV", ""},
      {"dir\\caffeine", true, "dir\\caffeine.ZEV", ""},
      {"caffeine.SDF", false, "caffeine.SDF", "sdf"},
      {"x.tar.MOL2", false, "x.tar.MOL2", "mol2"},
      {"caffeine.", false, "caffeine.", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsMoleculeFileName(c.name), c.moleculeFile) << c.name;
    EXPECT_EQ(MoleculeFileName(c.name), c.named) << c.name;
    EXPECT_EQ(ExtensionOf(c.name), c.extension) << c.name;
  }
}

TEST(Usage, NamesEveryOptionAndExitStatusWithinEightyColumns) {
  const std::string usage = UsageText();
  std::size_t lineStart = 0;
  for (std::size_t end = usage.find('\n'); end != std::string::npos;
       lineStart = end + 1, end = usage.find('\n', lineStart)) {
    // end - lineStart is the line's length without its "\n", so each line may have at most 79
    // characters.
    EXPECT_LT(end - lineStart, 80u) << usage.substr(lineStart, end - lineStart);
  }
  for (const char* word : {"--radius covalent", "--radius vdw", "--heavy-atoms", "--index N",
                           "--centre", "--verbose", "--help", "--version", "Exit status: 0",
                           "1 the input", "2 the command line", "3 the output"}) {
    EXPECT_NE(usage.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace zevconv
