// In-memory console devices for the fuzz targets: input from the fuzzer's bytes in pieces of
// a chosen size, then a tail repeated for ever (so that no read ends the program at the end
// of the input), and output that goes nowhere.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console/devices.h"

namespace console {

// The fuzzer's bytes, then the tail again and again.
class FuzzInput final : public InputDevice {
 public:
  FuzzInput(std::string_view bytes, std::string tail, std::size_t piece)
      : bytes_(bytes), tail_(std::move(tail)), piece_(std::max<std::size_t>(1, piece)) {}

  long Read(char* buffer, std::size_t size, int) override {
    std::size_t count = std::min(size, piece_);
    if (at_ < bytes_.size()) {
      count = std::min(count, bytes_.size() - at_);
      std::copy_n(bytes_.data() + at_, count, buffer);
      at_ += count;
      return static_cast<long>(count);
    }
    for (std::size_t i = 0; i < count; ++i) {
      buffer[i] = tail_[tailAt_++ % tail_.size()];
    }
    return static_cast<long>(count);
  }

  // Whether every byte of the input has been read (the tail is coming now).
  bool Exhausted() const { return at_ >= bytes_.size(); }

 private:
  std::string_view bytes_;
  std::string tail_;
  std::size_t piece_ = 1;
  std::size_t at_ = 0;
  std::size_t tailAt_ = 0;
};

// Takes every byte and keeps none.
class DroppedOutput final : public OutputDevice {
 public:
  bool Put(std::string_view) override { return true; }
};

}  // namespace console
