// tebix on a terminal: single keys without Enter and echo, umlauts typed as UTF-8, and the
// terminal as it was afterwards.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/process.h"
#include "tests/support/pty.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::PtyProgram;

// What stands between the first "from" and the next "to", line breaks left out: a key that
// was echoed would show here.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  std::size_t start = text.find(from);
  if (start == std::string::npos) {
    return "(missing)";
  }
  start += from.size();
  std::string result;
  for (std::size_t i = start; i < text.find(to, start) && i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      result += text[i];
    }
  }
  return result;
}

TEST(TebixTerminal, KeysUmlautsAndTheTerminalRestored) {
  const testing_support::TempDir folder;
  const testing_support::RunOptions options = testing_support::Utf8Terminal(folder.Path());
  PtyProgram tebix(testing_support::ProgramPath("tebix"), options);
  ASSERT_TRUE(tebix.Started());
  // The first question takes one key without Enter: the next follows at once. The name is
  // typed as a UTF-8 terminal sends "ä" and "Ö".
  ASSERT_TRUE(testing_support::AnswerAll(
      tebix, {{"(j/n)? ", "n"},
              {"Anzahl der Atome im Molek\xC3\xBCl: ", "1\r"},
              {"Name  : ", "\xC3\xA4\xC3\x96\r"},
              {"     x: ", "-5\r"},
              {"     y: ", "-5\r"},
              {"     z: ", "-5\r"},
              {"Radius: ", "-5\r"},
              {" 1. \xC3\xA4\xC3\x96   -5   -5   -5 65531", ""},
              {"<E>nde: ", "e"},
              {"Name des Molek\xC3\xBCls zum Speichern: ", "umlaut\r"}}));
  EXPECT_EQ(tebix.Wait(), 0);

  EXPECT_EQ(Between(tebix.Output(), "(j/n)? ", "Anzahl"), "");
  EXPECT_EQ(Between(tebix.Output(), "<E>nde: ", "Name des"), "");
  std::string saved = testing_support::ReadFileBytes(options.workDir + "/umlaut.ZEV");
  ASSERT_EQ(saved.size(), 13u);
  EXPECT_EQ(saved.substr(2, 3), "\x02\x84\x99");
  EXPECT_EQ(tebix.Modes(), testing_support::FreshTerminal);
}

}  // namespace
