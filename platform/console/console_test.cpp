#include "platform/console/console.h"
#include "platform/console/console_backend.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "platform/console/devices.h"
#include "tests/support/console_fakes.h"

namespace console {
namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  void Attach(bool terminal, std::deque<std::string> input = {}) {
    output_.bytes.clear();
    input_.journal = &output_.bytes;  // mode switches noted in order with the output
    input_.chunks = std::move(input);
    AttachDevices(&output_, &input_, Modes{terminal, terminal, true});
  }
  void TearDown() override { testkit::DetachConsole(); }

  std::string Keys(int count) {
    std::string keys;
    for (int i = 0; i < count; ++i) {
      keys += ReadKey();
    }
    return keys;
  }

  // Everything that happens at the devices, in order, in output_.bytes: output as it is
  // passed on, "{key}" and "{line}" when the input is switched.
  testkit::FakeOutput output_;
  testkit::FakeInput input_;
};

TEST_F(ConsoleTest, PipeOutputIsTheBytesWithCrLfAndNoEscapes) {
  Attach(false);
  EXPECT_EQ(TextAttr(), 0x07);
  TextColor(LightBlue);
  Write("Titel \x84");
  ClrScr();
  ClrEol();
  SetTextAttr(0x1F);
  WriteLn("x");
  Bell();
  EXPECT_EQ(output_.bytes, "");  // buffered until a flush
  EXPECT_TRUE(Flush());
  EXPECT_EQ(output_.bytes, "Titel \x84x\r\n\x07");
}

TEST_F(ConsoleTest, TextColorKeepsTheBackground) {
  Attach(false);
  SetTextAttr(0x17);
  TextColor(Yellow);
  EXPECT_EQ(TextAttr(), 0x1E);
  TextColor(0x8C);  // with the blink bit
  EXPECT_EQ(TextAttr(), 0x9C);
}

TEST_F(ConsoleTest, TerminalOutputHasGlyphsColoursAndClearing) {
  Attach(true);
  Write("a\x01");
  TextColor(LightBlue);
  ClrScr();
  Write("T\x84");
  TextColor(LightBlue);
  WriteLn("\xE1");
  TextColor(LightGray);
  ClrEol();
  Flush();
  EXPECT_EQ(output_.bytes, "a☺\x1b[0;94m\x1b[H\x1b[2JTäß\r\n\x1b[0m\x1b[K");
}

TEST_F(ConsoleTest, RawBytesPassUnchangedAndTheColoursAreSetAgain) {
  Attach(true);
  Write("a");
  WriteRaw("\x1b[31m\xE2\x96\x80");
  Write("b");
  Flush();
  EXPECT_EQ(output_.bytes, "a\x1b[31m\xE2\x96\x80\x1b[0mb");
}

TEST_F(ConsoleTest, PipeKeysAreBytesAndLinesRunToLineFeed) {
  Attach(false, {"q\x1b[A\xE1", "bc\r\n", "\n", "lang genug\r\n", "Rest"});
  EXPECT_EQ(Keys(5), "q\x1b[A\xE1");
  EXPECT_EQ(ReadLine(10), "bc");
  EXPECT_EQ(ReadLine(10), "");
  EXPECT_EQ(ReadLine(4), "lang");  // cut to the field, the rest of the line discarded
  EXPECT_TRUE(KeyPressed());
  EXPECT_FALSE(KeysEnded());
  EXPECT_EQ(ReadLine(10), "Rest");  // a last line without a line break
  EXPECT_FALSE(KeyPressed());       // end of input: no key, and it stays so
  EXPECT_FALSE(KeyPressed());
  EXPECT_TRUE(KeysEnded());
}

TEST_F(ConsoleTest, PipeInputIsNotEchoed) {
  Attach(false, {"ja\n", "k"});
  Write("Frage ");
  ReadLine(10);
  ReadKey();
  Flush();
  EXPECT_EQ(output_.bytes, "{line}Frage {key}");
}

TEST_F(ConsoleTest, TerminalKeysAreDecodedAndTheModeIsSetBeforeThePrompt) {
  Attach(true, {"x\x1b[A", "\x1b", "", "\xC3", "\xA4\x1bOP\x7f"});
  Write("Taste? ");
  EXPECT_EQ(Keys(1), "x");
  EXPECT_EQ(output_.bytes, "{key}Taste? ");
  EXPECT_EQ(Keys(2), std::string("\0\x48", 2));
  EXPECT_EQ(Keys(1), "\x1b");  // a pause after ESC: the Esc key itself
  EXPECT_EQ(Keys(1), "\x84");  // UTF-8 split over two reads
  EXPECT_EQ(Keys(3), std::string("\0\x3B\b", 3));
}

TEST_F(ConsoleTest, TerminalLinesAreConvertedFromUtf8) {
  Attach(true, {"Bl\xC3\xBC", "te\n", "\xE2\x82\xACx\n"});
  Write("Name: ");
  EXPECT_EQ(ReadLine(255), "Bl\x81te");
  EXPECT_EQ(ReadLine(255), "?x");
  EXPECT_EQ(output_.bytes, "{line}Name: ");
}

TEST_F(ConsoleTest, TypedAheadLinesEndAtTheCrOfRawMode) {
  Attach(true, {"A5\r7\r\n8\n"});  // a key and three answers pasted at once
  EXPECT_EQ(Keys(1), "A");
  EXPECT_EQ(ReadLine(10), "5");
  EXPECT_EQ(ReadLine(10), "7");
  EXPECT_EQ(ReadLine(10), "8");
  // Read in raw mode, the answers were not echoed by the terminal: the console shows them.
  EXPECT_EQ(output_.bytes, "{key}{line}5\r\n7\r\n8\r\n");
}

TEST_F(ConsoleTest, TerminalReportsAreNoWaitingKey) {
  struct Case {
    const char* typed;
    bool pressed;
  };
  const Case cases[] = {
      {"\x1b[200~", false},  // a sequence that is no key: ReadKey would wait
      {"\x1b[I\x1b[A", true},
      {"\x1b", true},  // Esc, or the start of a sequence: ReadKey tells them apart
      {"\xC3", true},
  };
  for (const Case& c : cases) {
    Attach(true, {c.typed});
    EXPECT_EQ(KeyPressed(), c.pressed) << c.typed + 1;
  }
}

TEST_F(ConsoleTest, TheEndOfAPipeIsFinal) {
  testkit::FakeInput ended;
  ended.pipe = true;
  AttachDevices(&output_, &ended, Modes{});
  for (int i = 0; i < 100; ++i) {
    EXPECT_FALSE(KeyPressed());  // polled after every word: no system call each time
  }
  EXPECT_EQ(ended.reads, 1);
  EXPECT_EXIT(ReadKey(), ::testing::ExitedWithCode(100), "");
}

TEST_F(ConsoleTest, KeySourceTakesOverKeysButNotLines) {
  struct TwoKeys : KeySource {
    bool KeyPressed() override { return true; }
    char ReadKey() override { return 'G'; }
  } source;
  Attach(false, {"line\n", "k"});
  SetKeySource(&source);
  EXPECT_EQ(ReadKey(), 'G');
  EXPECT_EQ(ReadLine(10), "line");
  EXPECT_EQ(StandardKeys().ReadKey(), 'k');
  SetKeySource(nullptr);
  EXPECT_FALSE(KeyPressed());
}

}  // namespace
}  // namespace console
