/*
 * Checks ParseCommandLine against parameter lists: the names formed, the kind chosen, the switches
 * read only from the fourth parameter, the cuts to 80 bytes, and the name comparison of SameName.
 */
#include "qex/command_line.h"

#include <gtest/gtest.h>

namespace qex {
namespace {

// One parameter list and the source name, target name and kind it must yield.
struct NamingCase {
  std::vector<std::string> args;
  std::string source;
  std::string target;
  TargetKind kind;
};

TEST(QexCommandLine, FormsNamesAndKinds) {
  // "lpt1" is neither CON nor PRN, so it takes the source's extension. A kind word wins over the
  // target ("con" after "prn" gives Console). A fifth parameter is ignored. Byte 84 hex keeps its
  // case, as only a..z change.
  const NamingCase cases[] = {
      {{"test"}, "Test.PAS", "CON", TargetKind::Console},
      {{"c:test"}, "C:test.PAS", "CON", TargetKind::Console},
      {{"test.pas", "prn"}, "Test.pas", "PRN", TargetKind::Printer},
      {{"test.pas", "lpt1"}, "Test.pas", "LPT1.pas", TargetKind::Plain},
      {{"test.pas", "liste"}, "Test.pas", "LISTE.pas", TargetKind::Plain},
      {{"test", "liste"}, "Test.PAS", "LISTE.PAS", TargetKind::Plain},
      {{"..\\test", "prn"}, "..\\test", "PRN", TargetKind::Printer},
      {{"a.pas", "out.txt", "xyz"}, "A.pas", "OUT.TXT", TargetKind::Plain},
      {{"a.pas", "-c"}, "A.pas", "-C.pas", TargetKind::Plain},
      {{"a.pas", "list.txt", "NecP6", "-A"}, "A.pas", "LIST.TXT", TargetKind::NecP6},
      {{"a.pas", "con", "norton"}, "A.pas", "CON", TargetKind::Norton},
      {{"a.pas", "prn", "con"}, "A.pas", "PRN", TargetKind::Console},
      {{"a.pas", "x.lst", "prn", "", "more"}, "A.pas", "X.LST", TargetKind::Printer},
      {{"\x84tsch", "\x84x"}, "\x84tsch.PAS", "\x84X.PAS", TargetKind::Plain},
  };
  for (const NamingCase& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.sourceName, c.source) << c.args[0];
    EXPECT_EQ(line.targetName, c.target) << c.args[0];
    EXPECT_EQ(line.kind, c.kind) << c.args[0];
  }
}

TEST(QexCommandLine, SwitchesOnlyInTheFourthParameter) {
  struct Case {
    std::string switches;
    bool append, convert, feed;
  };
  // "-AP" sets append but keeps the feed, since "-P" is not a substring of it. "x-cx" shows that a
  // switch is found anywhere in the word.
  for (const Case& c : {Case{"-a-p", true, true, false}, Case{"-P-C-A", true, false, false},
                        Case{"-AP", true, true, true}, Case{"", false, true, true},
                        Case{"x-cx", false, false, true}}) {
    const CommandLine line = ParseCommandLine({"a.pas", "b.txt", "prn", c.switches});
    EXPECT_EQ(line.append, c.append) << c.switches;
    EXPECT_EQ(line.convertKeywords, c.convert) << c.switches;
    EXPECT_EQ(line.finalPageFeed, c.feed) << c.switches;
  }
  // Here "-a" is the target name and "-c" the kind word, which gives Plain, so neither acts as a
  // switch.
  const CommandLine early = ParseCommandLine({"a.pas", "-a", "-c"});
  EXPECT_FALSE(early.append);
  EXPECT_TRUE(early.convertKeywords);
}

TEST(QexCommandLine, NamesAreCutTo80) {
  const std::string longName(90, 'n');
  // Cut again after ".PAS" is added: such a name keeps no extension to hand on.
  const CommandLine cut = ParseCommandLine({longName, "out"});
  EXPECT_EQ(cut.sourceName, "N" + std::string(79, 'n'));
  EXPECT_EQ(cut.targetName, "OUT");
  // 78 bytes plus ".PAS" make 82. Cut to 80, only ".P" is left.
  EXPECT_EQ(ParseCommandLine({std::string(78, 'n')}).sourceName, "N" + std::string(77, 'n') + ".P");
  const CommandLine line = ParseCommandLine({"a.pas", std::string(79, 'o')});
  // 79 bytes plus the source's ".pas" make 83. Cut to 80, they end in the dot alone.
  EXPECT_EQ(line.targetName, std::string(79, 'O') + ".");
}

TEST(QexCommandLine, IdentityComparesTheNamesOnly) {
  EXPECT_TRUE(SameName("Test.pas", "TEST.PAS"));
  // Only the strings are compared: ".\A.PAS" differs though it may name the same file, a case left
  // to Platform::SameFile.
  EXPECT_FALSE(SameName("A.pas", ".\\A.PAS"));
  // The target "test" takes the source's ".pas" and becomes "TEST.pas", which differs from
  // "Test.pas" only in case.
  const CommandLine line = ParseCommandLine({"test.pas", "test"});
  EXPECT_TRUE(SameName(line.sourceName, line.targetName));
}

}  // namespace
}  // namespace qex
