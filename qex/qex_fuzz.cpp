// Arbitrary bytes through the scanner and the page writer, for every target kind and switch.
// The first bytes choose the run (kind, switches, keys, an output failure); the rest is the
// source. Output goes to memory; the run must end with exit code 0 or 1, on the standard
// printer no line may run past column 80, and the bytes must not depend on how the source is
// read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "qex/command_line.h"
#include "qex/run_state.h"

namespace {

class MemorySink final : public qex::Target {
 public:
  bool Write(const std::uint8_t* bytes, std::size_t count) override {
    if (count > failAfter) {
      return false;
    }
    failAfter -= count;
    bytes_.append(reinterpret_cast<const char*>(bytes), count);
    return true;
  }
  bool Close() override { return !failClose; }
  bool Immediate() const override { return immediate; }
  const std::string& Bytes() const { return bytes_; }
  bool immediate = false;
  bool failClose = false;
  std::size_t failAfter = static_cast<std::size_t>(-1);

 private:
  std::string bytes_;
};

class MemorySource final : public qex::Source {
 public:
  MemorySource(const std::uint8_t* data, std::size_t size, std::size_t chunk)
      : data_(data), size_(size), chunk_(chunk) {}
  std::size_t Read(std::uint8_t* buffer, std::size_t capacity) override {
    const std::size_t count = std::min({capacity, chunk_, size_ - position_});
    std::copy_n(data_ + position_, count, buffer);
    position_ += count;
    return count;
  }
  void Close() override {}

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t chunk_ = 1;
  std::size_t position_ = 0;
};

// Keys from the input; once they are used up every wait ends with ESC (the console would end
// the program there) and no key is waiting.
class ScriptHost final : public qex::Host {
 public:
  explicit ScriptHost(std::string keys) : keys_(std::move(keys)) {}
  bool KeyWaiting() override { return !keys_.empty() && (++polls_ % 3) == 0; }
  // Once the keys are used up none can come: the run stops polling and takes the fast path.
  bool KeysEnded() override { return keys_.empty(); }
  char ReadKey() override {
    if (keys_.empty()) {
      return 0x1B;
    }
    const char key = keys_.back();
    keys_.pop_back();
    return key;
  }
  void SetAttribute(std::uint8_t) override {}
  void ClearToLineEnd() override {}
  void Message(std::string_view) override {}
  qex::Clock Now() override { return {1989, 2, 24, 14, 5, 9}; }

 private:
  std::string keys_;
  unsigned polls_ = 0;
};

void CheckPrinterLines(const std::string& bytes) {
  std::size_t width = 0;
  for (char c : bytes) {
    if (c == '\n') {
      width = 0;
    } else if (c != '\r' && c != '\x0C' && ++width > 80) {
      std::abort();
    }
  }
}

}  // namespace

namespace {

// What one run over the source gave.
struct Outcome {
  std::string bytes;
  int exitCode = -1;
};

Outcome FormatOnce(std::uint8_t mode, std::uint8_t failure, const std::string& keys,
                   const std::uint8_t* data, std::size_t size, std::size_t chunk, bool immediate) {
  MemorySink sink;
  sink.immediate = immediate;
  sink.failClose = failure == 0xFF;
  if (failure != 0 && failure != 0xFF) {
    sink.failAfter = static_cast<std::size_t>(failure) * 37;
  }
  MemorySource source(data, size, chunk);
  ScriptHost host(keys);
  auto run = std::make_unique<qex::Run>();
  run->settings.sourceName = (mode & 0x40) != 0 ? std::string(80, 'n') : "Test.PAS";
  run->settings.targetName = "OUT.PAS";
  run->settings.kind = static_cast<qex::TargetKind>((mode & 0x07) % 5);
  run->settings.convertKeywords = (mode & 0x10) == 0;
  run->settings.sourceOpen = run->settings.targetOpen = true;
  run->source = &source;
  run->target = &sink;
  run->host = &host;
  qex::CopySource(*run, (mode & 0x20) == 0);
  if (!run->ended || (run->exitCode != 0 && run->exitCode != 1) || run->settings.targetOpen ||
      run->settings.sourceOpen) {
    std::abort();
  }
  if (run->settings.kind == qex::TargetKind::Printer) {
    CheckPrinterLines(sink.Bytes());
  }
  return Outcome{sink.Bytes(), run->exitCode};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) {
    return 0;
  }
  const std::uint8_t mode = data[0];
  const std::uint8_t keyCount = data[1] % 8;
  const std::uint8_t failure = data[2];
  const std::size_t chunk = 1 + data[3] % 64;
  data += 4;
  size -= 4;
  const std::size_t keyBytes = std::min<std::size_t>(keyCount, size);
  const std::string keys(reinterpret_cast<const char*>(data), keyBytes);
  data += keyBytes;
  size -= keyBytes;
  const bool immediate = (mode & 0x08) != 0;
  const Outcome outcome = FormatOnce(mode, failure, keys, data, size, chunk, immediate);
  // Text is copied in stretches where it can be; the bytes must be those of a run that gets
  // the source one byte at a time.
  const Outcome singly = FormatOnce(mode, failure, keys, data, size, 1, immediate);
  if (outcome.bytes != singly.bytes || outcome.exitCode != singly.exitCode) {
    std::abort();
  }
  return 0;
}
