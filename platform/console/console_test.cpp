#include "platform/console/console.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "platform/console/devices.h"
#include "platform/console/posix_devices.h"

namespace console {
namespace {

// Everything that happens at the devices, in order: output as it is passed on, "{key}" and
// "{line}" when the input is switched.
std::string journal;

class FakeOutput : public OutputDevice {
 public:
  bool Put(std::string_view bytes) override {
    journal += bytes;
    return true;
  }
};

// Input arriving in chunks; an empty chunk is a pause (nothing arrives in time).
class FakeInput : public InputDevice {
 public:
  std::deque<std::string> chunks;

  long Read(char* buffer, std::size_t size, int timeoutMs) override {
    while (!chunks.empty() && chunks.front().empty()) {
      chunks.pop_front();
      if (timeoutMs >= 0) {
        return 0;
      }
    }
    if (chunks.empty()) {
      return timeoutMs >= 0 ? 0 : -1;
    }
    std::string& chunk = chunks.front();
    std::size_t n = std::min(size, chunk.size());
    chunk.copy(buffer, n);
    chunk.erase(0, n);
    if (chunk.empty()) {
      chunks.pop_front();
    }
    return static_cast<long>(n);
  }
  void KeyMode() override { Switch("{key}"); }
  void LineMode() override { Switch("{line}"); }

 private:
  // Notes a switch, as the terminal sees it: only a change counts.
  void Switch(const std::string& mode) {
    if (mode_ != mode) {
      journal += mode;
      mode_ = mode;
    }
  }
  std::string mode_;
};

class ConsoleTest : public ::testing::Test {
 protected:
  void Attach(bool terminal, std::deque<std::string> input = {}) {
    journal.clear();
    input_.chunks = std::move(input);
    AttachDevices(&output_, &input_, Modes{terminal, terminal, true});
  }
  void TearDown() override { AttachDevices(nullptr, nullptr, DetectModes()); }

  std::string Keys(int count) {
    std::string keys;
    for (int i = 0; i < count; ++i) {
      keys += ReadKey();
    }
    return keys;
  }

  FakeOutput output_;
  FakeInput input_;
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
  EXPECT_EQ(journal, "");  // buffered until a flush
  EXPECT_TRUE(Flush());
  EXPECT_EQ(journal, "Titel \x84x\r\n\x07");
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
  EXPECT_EQ(journal, "a☺\x1b[0;94m\x1b[H\x1b[2JTäß\r\n\x1b[0m\x1b[K");
}

TEST_F(ConsoleTest, RawBytesPassUnchangedAndTheColoursAreSetAgain) {
  Attach(true);
  Write("a");
  WriteRaw("\x1b[31m\xE2\x96\x80");
  Write("b");
  Flush();
  EXPECT_EQ(journal, "a\x1b[31m\xE2\x96\x80\x1b[0mb");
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
  EXPECT_EQ(journal, "{line}Frage {key}");
}

TEST_F(ConsoleTest, TerminalKeysAreDecodedAndTheModeIsSetBeforeThePrompt) {
  Attach(true, {"x\x1b[A", "\x1b", "", "\xC3", "\xA4\x1bOP\x7f"});
  Write("Taste? ");
  EXPECT_EQ(Keys(1), "x");
  EXPECT_EQ(journal, "{key}Taste? ");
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
  EXPECT_EQ(journal, "{line}Name: ");
}

TEST_F(ConsoleTest, TypedAheadLinesEndAtTheCrOfRawMode) {
  Attach(true, {"A5\r7\r\n8\n"});  // a key and three answers pasted at once
  EXPECT_EQ(Keys(1), "A");
  EXPECT_EQ(ReadLine(10), "5");
  EXPECT_EQ(ReadLine(10), "7");
  EXPECT_EQ(ReadLine(10), "8");
  // Read in raw mode, the answers were not echoed by the terminal: the console shows them.
  EXPECT_EQ(journal, "{key}{line}5\r\n7\r\n8\r\n");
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

// Standard input at its end, counting how often it is asked.
class EndedInput : public InputDevice {
 public:
  int reads = 0;
  long Read(char*, std::size_t, int) override {
    ++reads;
    return -1;
  }
};

TEST_F(ConsoleTest, TheEndOfAPipeIsFinal) {
  EndedInput ended;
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
