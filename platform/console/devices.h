// The devices behind the console: where its bytes go and where its keys come from. The
// standard ones are standard output and standard input; tests put in-memory fakes in their
// place to see what the console does in each mode without a terminal.
#pragma once

#include <cstddef>
#include <string_view>

namespace console {

// Where the console's output bytes go.
class OutputDevice {
 public:
  virtual ~OutputDevice() = default;
  // Passes all bytes on; false when that failed.
  virtual bool Put(std::string_view bytes) = 0;
  // The terminal's height in rows; 0 when unknown.
  virtual int Rows() { return 0; }
};

// Where the console's input bytes come from.
class InputDevice {
 public:
  virtual ~InputDevice() = default;
  // Reads up to size bytes, waiting at most timeoutMs (-1: as long as it takes). Gives the
  // number of bytes read, 0 when none came in time, -1 at end of input.
  virtual long Read(char* buffer, std::size_t size, int timeoutMs) = 0;
  // Gets the device ready for single keys (a terminal: raw, no echo).
  virtual void KeyMode() {}
  // Gets the device ready for a line with the usual editing (a terminal: canonical, echo).
  virtual void LineMode() {}
};

// What the console is attached to.
struct Modes {
  bool outputTerminal = false;  // output goes to a terminal: UTF-8, SGR colours, clearing
  bool inputTerminal = false;   // input comes from a terminal: escape sequences, UTF-8
  bool utf8 = true;             // the terminal speaks UTF-8 (else '?' stands for non-ASCII)
};

// Attaches the console to other devices (tests); output already buffered is dropped. nullptr
// leaves the standard device in place.
void AttachDevices(OutputDevice* output, InputDevice* input, Modes modes);

}  // namespace console
