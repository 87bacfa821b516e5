// tebix on a terminal: single keys without Enter and echo, umlauts typed as UTF-8, and the
// terminal as it was afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/process.h"
#include "tests/support/pty.h"

namespace {

namespace fs = std::filesystem;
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
  testing_support::RunOptions options;
  options.workDir = testing_support::MakeTempDir();
  options.env = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  PtyProgram tebix(testing_support::ProgramPath("tebix"), options);
  ASSERT_TRUE(tebix.Started());
  // Answers one prompt: waits for it (after what was matched before), then types.
  auto answer = [&tebix](const std::string& prompt, const std::string& keys) {
    ASSERT_TRUE(tebix.WaitFor(prompt, std::chrono::seconds(10), 0)) << tebix.Output();
    ASSERT_TRUE(tebix.Send(keys));
  };
  answer("(j/n)? ", "n");  // one key, no Enter: the next question follows at once
  answer("Anzahl der Atome im Molek\xC3\xBCl: ", "1\r");
  answer("Name  : ", "\xC3\xA4\xC3\x96\r");  // "ä" and "Ö" as a UTF-8 terminal sends them
  answer("     x: ", "-5\r");
  answer("     y: ", "-5\r");
  answer("     z: ", "-5\r");
  answer("Radius: ", "-5\r");
  answer(" 1. \xC3\xA4\xC3\x96   -5   -5   -5 65531", "");
  answer("<E>nde: ", "e");
  answer("Name des Molek\xC3\xBCls zum Speichern: ", "umlaut\r");
  EXPECT_EQ(tebix.Wait(), 0);

  EXPECT_EQ(Between(tebix.Output(), "(j/n)? ", "Anzahl"), "");
  EXPECT_EQ(Between(tebix.Output(), "<E>nde: ", "Name des"), "");
  std::string saved = testing_support::ReadFileBytes(options.workDir + "/umlaut.ZEV");
  ASSERT_EQ(saved.size(), 13u);
  EXPECT_EQ(saved.substr(2, 3), "\x02\x84\x99");
  EXPECT_EQ(tebix.Modes(), (testing_support::TerminalModes{true, true, true, true}));
  fs::remove_all(options.workDir);
}

}  // namespace
