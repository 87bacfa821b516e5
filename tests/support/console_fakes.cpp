/*
 * Implements the in-memory console devices. Output appends to a string unless it is set to fail,
 * and input hands out queued chunks piece by piece. The attach guard installs the test devices and
 * afterwards restores the standard ones.
 */
#include "tests/support/console_fakes.h"

#include <algorithm>

#include "platform/console/posix_devices.h"

namespace testkit {

bool FakeOutput::Put(std::string_view text) {
  if (failing) {
    return false;
  }
  bytes += text;
  return true;
}

long FakeInput::Read(char* buffer, std::size_t size, int timeoutMs) {
  ++reads;
  // An empty chunk is a pause: a timed read returns 0 there, while a waiting read (negative
  // timeout) skips past it.
  while (!chunks.empty() && chunks.front().empty()) {
    chunks.pop_front();
    if (timeoutMs >= 0) {
      return 0;
    }
  }
  if (chunks.empty()) {
    // With nothing queued, a waiting read or a pipe reports the end (-1), and a timed read on a
    // terminal only times out (0).
    return timeoutMs >= 0 && !pipe ? 0 : -1;
  }
  std::string& chunk = chunks.front();
  const std::size_t n = std::min(size, chunk.size() - taken_);
  chunk.copy(buffer, n, taken_);
  taken_ += n;
  if (taken_ == chunk.size()) {
    chunks.pop_front();
    taken_ = 0;
  }
  return static_cast<long>(n);
}

void FakeInput::Switch(const std::string& mode) {
  // The journal notes only a change of mode, so two KeyMode calls in a row leave one "{key}".
  if (journal != nullptr && mode_ != mode) {
    *journal += mode;
  }
  mode_ = mode;
}

AttachedConsole::AttachedConsole(console::OutputDevice* output, console::InputDevice* input,
                                 console::Modes modes) {
  console::AttachDevices(output, input, modes);
}

AttachedConsole::~AttachedConsole() {
  DetachConsole();
}

void DetachConsole() {
  console::AttachDevices(nullptr, nullptr, console::DetectModes());
}

}  // namespace testkit
