// The state of one run of the formatter: settings from the command line, the page writer's
// counters, the output buffer, the source reader and the services the run talks to.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "qex/scanner_masks.h"

namespace qex {

// How the output is laid out and marked up.
enum class TargetKind : std::uint8_t { Console, Printer, NecP6, Plain, Norton };

// Names and switches of the run, filled by the command line.
struct RunSettings {
  std::string sourceName;  // as opened and shown in messages and headers (<= 80)
  std::string targetName;  // as opened and shown in messages (<= 80)
  TargetKind kind = TargetKind::Plain;
  bool convertKeywords = true;  // false with "-C"
  bool sourceOpen = false;      // the source must be closed at the end
  bool targetOpen = false;      // the target must be closed at the end
};

// Where the target's bytes go: the console, the printer spooler, a file or device, memory.
class Target {
 public:
  virtual ~Target() = default;
  // Passes the bytes on; false when they could not all be written.
  virtual bool Write(const std::uint8_t* bytes, std::size_t count) = 0;
  // Passes on at once what the device may still hold; false when that failed.
  virtual bool Flush() { return true; }
  // Finishes the output (flush, end of a print job); false when that failed.
  virtual bool Close() = 0;
  // True for a character device that must receive each byte at once (no buffering).
  virtual bool Immediate() const = 0;
};

// Where the source's bytes come from.
class Source {
 public:
  virtual ~Source() = default;
  // Fills the buffer with the next bytes; 0 at the end of the source.
  virtual std::size_t Read(std::uint8_t* buffer, std::size_t capacity) = 0;
  // Closes the source.
  virtual void Close() = 0;
};

// A local date and time for the page header.
struct Clock {
  int year = 0;  // four digits
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The services of the surroundings: keyboard, console attribute, messages, clock.
class Host {
 public:
  virtual ~Host() = default;
  // True when a key can be read without waiting.
  virtual bool KeyWaiting() = 0;
  // True once no key can come any more (input has ended): the run stops polling.
  virtual bool KeysEnded() { return false; }
  // Reads one key, waiting for it; extended keys come as 0 and then a second code.
  virtual char ReadKey() = 0;
  // Sets the console's text attribute.
  virtual void SetAttribute(std::uint8_t attribute) = 0;
  // Clears the console line from the cursor to its end.
  virtual void ClearToLineEnd() = 0;
  // The console screen's height in rows; 0 when it is no terminal or does not tell.
  virtual int ScreenRows() { return 0; }
  // Writes one line (with its line break) to standard output.
  virtual void Message(std::string_view line) = 0;
  // The local date and time now.
  virtual Clock Now() = 0;
};

// The page writer's counters (all 16-bit, as the layout rules count them).
struct PageWriter {
  std::uint16_t column = 1;  // column the next text byte goes to, margin included
  std::uint16_t line = 1;    // line of the current page
  std::uint16_t page = 1;
  std::uint16_t pageLength = 65535;
  std::uint16_t lineWidth = 65535;
  std::uint16_t margin = 0;
  bool inComment = false;
  bool inKeyword = false;
  std::uint16_t styleIndex = 0;
  std::uint16_t charsSinceEntry = 0;
  std::uint16_t entryCount = 0;
  std::uint8_t pauseKey = '\r';  // a blank switches the screen pause off
};

// Target bytes waiting to be passed on (capacity 1 for character devices).
struct OutputBuffer {
  // A file target's bytes go out in writes of this size: each write costs the system a few
  // microseconds, so fewer and larger ones save several percent of a run. A failing write
  // (a full disk) shows at the end of the piece it was in.
  static constexpr std::size_t Size = 65536;
  // Room past the capacity for copies of 64 bytes at once; never passed on.
  static constexpr std::size_t Padding = 64;
  std::array<std::uint8_t, Size + Padding> bytes{};
  std::size_t length = 0;
  std::size_t capacity = Size;
};

// Source bytes read ahead; the scanner's one-character look-ahead lives here too.
struct SourceBuffer {
  static constexpr std::size_t Size = 65536;
  // Room past the bytes held, so that 64 bytes can be looked at from any held byte at once.
  static constexpr std::size_t Padding = 64;
  std::array<std::uint8_t, Size + Padding> bytes{};
  std::size_t next = 0;     // index of the next unread byte
  std::size_t length = 0;   // bytes held
  std::size_t textEnd = 0;  // index of the first Ctrl-Z held, or length
  bool exhausted = false;   // the physical end or a Ctrl-Z was met
  // The held bytes' classes, 64 bytes a block from the start, up to the block after the one
  // with the last byte before textEnd; built once per fill, when the scanner copies without
  // polling, with every byte from that last one on marked as a stop.
  std::array<BlockMasks, Size / 64 + 1> masks{};
  bool masksBuilt = false;
};

// The scanner's state.
struct ScannerState {
  std::uint8_t pendingChar = 0;  // read last, not yet processed
  std::uint8_t lastKey = 0;      // key seen by the last poll
  bool keysEnded = false;        // no key can come any more: polls find none
};

// Everything one run holds. The services are borrowed, never owned.
struct Run {
  RunSettings settings;
  PageWriter writer;
  OutputBuffer output;
  SourceBuffer input;
  ScannerState scanner;
  Target* target = nullptr;
  Source* source = nullptr;
  Host* host = nullptr;
  bool ended = false;  // FinishRun or an output failure has ended the run
  int exitCode = 0;    // valid once ended
};

}  // namespace qex
