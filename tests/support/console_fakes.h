// In-memory devices for the text console, so unit tests see what the console does in each
// mode without a terminal.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "platform/console/devices.h"

namespace testkit {

// Console output kept in memory; with failing set, every Put fails (a closed pipe).
class FakeOutput : public console::OutputDevice {
 public:
  std::string bytes;     // everything passed on, in order
  bool failing = false;  // Put reports failure and keeps nothing
  bool Put(std::string_view text) override;
};

// Input arriving in chunks; an empty chunk is a pause (nothing arrives in time), and after
// the last chunk the input has ended. With a journal, a switch between key and line mode is
// noted there as "{key}" or "{line}" (only a change counts, as on a terminal).
class FakeInput : public console::InputDevice {
 public:
  std::deque<std::string> chunks;  // what is still to come
  std::string* journal = nullptr;  // where mode switches are noted, or nullptr
  int reads = 0;                   // how often Read was called
  bool pipe = false;               // at the end even for a read that waits only a while
  long Read(char* buffer, std::size_t size, int timeoutMs) override;
  void KeyMode() override { Switch("{key}"); }
  void LineMode() override { Switch("{line}"); }

 private:
  void Switch(const std::string& mode);
  std::string mode_;
  std::size_t taken_ = 0;  // bytes of the first chunk already read
};

// Attaches the console to the given devices (nullptr: the standard one) for the lifetime of
// the object, then gives it the standard devices back with the modes they really have.
class AttachedConsole {
 public:
  AttachedConsole(console::OutputDevice* output, console::InputDevice* input,
                  console::Modes modes = {});
  ~AttachedConsole();
  AttachedConsole(const AttachedConsole&) = delete;
  AttachedConsole& operator=(const AttachedConsole&) = delete;
};

// Gives the console its standard devices back, with the modes they really have.
void DetachConsole();

}  // namespace testkit
