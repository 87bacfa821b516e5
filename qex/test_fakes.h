// In-memory stand-ins for the console, the source file and the target, for the unit tests.
#pragma once

#include <cstddef>
#include <string>

#include "qex/run_state.h"

namespace qex::testing {

// Collects the target's bytes; the console services log into the same text, so attribute
// changes show where they happen ("<0F>" sets attribute 0F, "<clr>" clears to the line end).
struct Transcript {
  std::string bytes;
  std::string messages;  // lines written to standard output, each ended by "\n"
};

// A target in memory; it can refuse every byte after the first failAfter ones.
class MemoryTarget final : public Target {
 public:
  MemoryTarget(Transcript& transcript, bool immediate) : t_(transcript), immediate_(immediate) {}
  bool Write(const std::uint8_t* bytes, std::size_t count) override;
  bool Close() override;
  bool Immediate() const override { return immediate_; }
  std::size_t failAfter = static_cast<std::size_t>(-1);  // bytes accepted before failing
  bool failClose = false;                                // Close reports a failure
  int closeCount = 0;

 private:
  Transcript& t_;
  bool immediate_ = false;
};

// A source in memory, handed out in small pieces to exercise the read-ahead.
class MemorySource final : public Source {
 public:
  MemorySource(std::string text, std::size_t chunk) : text_(std::move(text)), chunk_(chunk) {}
  std::size_t Read(std::uint8_t* buffer, std::size_t capacity) override;
  void Close() override { ++closeCount; }
  int closeCount = 0;
  std::size_t readCount = 0;  // calls to Read

 private:
  std::string text_;
  std::size_t chunk_ = 7;  // most bytes handed out by one Read
  std::size_t position_ = 0;
};

// Keys from a script (nothing waiting once it is used up), a fixed clock.
class FakeHost final : public Host {
 public:
  explicit FakeHost(Transcript& transcript) : t_(transcript) {}
  bool KeyWaiting() override;
  bool KeysEnded() override { return inputEnds && keys.empty(); }
  char ReadKey() override;
  void SetAttribute(std::uint8_t attribute) override;
  void ClearToLineEnd() override { t_.bytes += "<clr>"; }
  void Message(std::string_view line) override;
  Clock Now() override { return clock; }
  int ScreenRows() override { return rows; }
  std::string keys;          // keys still to come
  int rows = 0;              // the screen's height (0: no terminal)
  std::size_t keyDelay = 0;  // polls that find no key before the script is offered
  int keysAfterEnd = 0;      // ReadKey calls with the script used up (end of input)
  bool inputEnds = false;    // once the script is used up, no key can come any more
  Clock clock{1989, 2, 24, 14, 5, 9};

 private:
  Transcript& t_;
};

// What formatting a source gave.
struct Formatted {
  std::string bytes;
  std::string messages;
  int exitCode = -1;
};

// Options of a formatting run in the tests.
struct FormatOptions {
  TargetKind kind = TargetKind::Plain;
  bool convertKeywords = true;
  bool finalPageFeed = true;
  std::string keys;          // key script
  std::size_t keyDelay = 0;  // polls before the first key is offered
  int screenRows = 0;        // the console screen's height (0: no terminal)
  bool immediate = true;     // target takes each byte at once
  std::string sourceName = "Test.PAS";
  std::size_t failAfter = static_cast<std::size_t>(-1);
  std::size_t sourceChunk = 7;  // most source bytes handed out by one Read
  bool inputEnds = false;       // the key script is followed by the end of input
};

// Runs the copying steps (start bytes, scan loop, closing steps) over the source text.
Formatted Format(const std::string& source, const FormatOptions& options = {});

}  // namespace qex::testing
