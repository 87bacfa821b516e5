// qex showing a source on a terminal (target CON): keywords in colour, code page 437 as UTF-8,
// the pause after each screenful answered by one key without Enter, the terminal as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/process.h"
#include "tests/support/pty.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::PtyProgram;

const std::string Prompt = std::string(60, ' ') + "(Leer-) Taste ...";
// Class-1 words are shown white on black (attribute 0F), then back to the normal colours.
const std::string BrightWord = "\x1b[0;1m";
const std::string NormalColours = "\x1b[0m";

// A source of 60 lines: a comment with umlauts in code page 437, then 58 statements.
std::string LongSource() {
  std::string source =
      "program Test; { Gr\x81\xE1"
      "e aus K\x94ln }\r\n";
  for (int i = 1; i <= 58; ++i) {
    source += "writeln(" + std::to_string(i) + ");\r\n";
  }
  return source + "end.\r\n";
}

// How often text occurs in what the program showed.
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

class QexTerminal : public testing_support::FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    options_ = testing_support::Utf8Terminal(dir);
    options_.args = {"demo.pas", "CON"};
    PutFile("demo.pas", LongSource());
  }

  testing_support::RunOptions options_;
};

TEST_F(QexTerminal, ColoursUmlautsAndAKeyForEachScreenful) {
  PtyProgram qex(testing_support::ProgramPath("qex"), options_);
  ASSERT_TRUE(qex.Started());
  ASSERT_TRUE(qex.WaitFor(Prompt)) << qex.Output();
  const std::string firstScreen = qex.Output();
  // The 23 text lines of the first screenful, the keyword in colour, the comment as UTF-8 in
  // the normal colours.
  EXPECT_NE(firstScreen.find(BrightWord + "PROGRAM" + NormalColours +
                             " Test; { Gr\xC3\xBC\xC3\x9F"
                             "e aus K\xC3\xB6ln }\r"),
            std::string::npos)
      << firstScreen;
  EXPECT_NE(firstScreen.find("WriteLn(22);"), std::string::npos);
  EXPECT_EQ(firstScreen.find("WriteLn(23);"), std::string::npos) << "no pause after 23 lines";

  // Any key but blank and ESC (no Enter) clears the prompt and shows one more screenful.
  ASSERT_TRUE(qex.Send("x"));
  ASSERT_TRUE(qex.WaitFor(Prompt, testing_support::Patience, firstScreen.size())) << qex.Output();
  const std::string secondScreen = qex.Output().substr(firstScreen.size());
  EXPECT_EQ(secondScreen.rfind("\r\x1b[KWriteLn(23);", 0), 0u) << secondScreen;
  EXPECT_NE(secondScreen.find("WriteLn(45);"), std::string::npos);
  EXPECT_EQ(secondScreen.find("WriteLn(46);"), std::string::npos);
  EXPECT_EQ(secondScreen.find('x'), std::string::npos) << "the key was echoed";

  // A blank switches the pause off: the rest scrolls through to the end.
  const std::size_t beforeBlank = qex.Output().size();
  ASSERT_TRUE(qex.Send(" "));
  EXPECT_EQ(qex.Wait(), 0);
  const std::string rest = qex.Output().substr(beforeBlank);
  EXPECT_NE(rest.find("WriteLn(58);"), std::string::npos) << rest;
  EXPECT_NE(rest.find(BrightWord + "END" + NormalColours + "."), std::string::npos) << rest;
  EXPECT_EQ(Count(qex.Output(), Prompt), 2);
  EXPECT_EQ(qex.Modes(), testing_support::FreshTerminal);
}

TEST_F(QexTerminal, EscapeAtThePauseEndsTheRunAtOnce) {
  PtyProgram qex(testing_support::ProgramPath("qex"), options_);
  ASSERT_TRUE(qex.Started());
  ASSERT_TRUE(qex.WaitFor(Prompt)) << qex.Output();
  const std::size_t shown = qex.Output().size();
  ASSERT_TRUE(qex.Send("\x1b"));
  EXPECT_EQ(qex.Wait(), 0);
  const std::string after = qex.Output().substr(shown);
  EXPECT_EQ(after.find("WriteLn"), std::string::npos) << after;
  EXPECT_EQ(qex.Modes(), testing_support::FreshTerminal);
}

}  // namespace
