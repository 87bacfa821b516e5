/*
 * Implements the in-memory fakes and Format, which joins a MemorySource, a MemoryTarget and a
 * FakeHost around one Transcript and runs CopySource. Target bytes and the host's attribute
 * markers go into the same transcript string in the order they occur, so tests see where markup
 * changes fall.
 */
#include "qex/test_fakes.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "qex/command_line.h"

namespace qex::testing {

bool MemoryTarget::Write(const std::uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // failAfter counts down per byte, and bytes before the refusal are kept: writing 5 bytes with
    // failAfter 3 stores 3 and returns false.
    if (failAfter == 0) {
      return false;
    }
    --failAfter;
    t_.bytes += static_cast<char>(bytes[i]);
  }
  return true;
}

bool MemoryTarget::Close() {
  ++closeCount;
  return !failClose;
}

std::size_t MemorySource::Read(std::uint8_t* buffer, std::size_t capacity) {
  ++readCount;
  // Gives the smallest of capacity, bytes left and chunk: 20 bytes with chunk 7 come out as 7, 7,
  // 6, then 0 at the end.
  const std::size_t count = std::min({capacity, text_.size() - position_, chunk_});
  std::copy_n(text_.data() + position_, count, buffer);
  position_ += count;
  return count;
}

bool FakeHost::KeyWaiting() {
  // Each delayed poll reports no key, even when the script still holds keys.
  if (keyDelay > 0) {
    --keyDelay;
    return false;
  }
  return !keys.empty();
}

char FakeHost::ReadKey() {
  if (keys.empty()) {
    // Counted so that tests can see reads made after the script ran out.
    ++keysAfterEnd;
    return 0x1B;  // the real console would end the program here
  }
  const char key = keys.front();
  keys.erase(0, 1);
  return key;
}

void FakeHost::SetAttribute(std::uint8_t attribute) {
  char text[8];
  // Two upper-case hex digits, so attribute 15 is written as "<0F>"; eight bytes hold the four
  // characters and the terminator.
  std::snprintf(text, sizeof text, "<%02X>", attribute);
  t_.bytes += text;
}

void FakeHost::Message(std::string_view line) {
  t_.messages += line;
  t_.messages += '\n';
}

Formatted Format(const std::string& source, const FormatOptions& options) {
  Transcript transcript;
  MemoryTarget target(transcript, options.immediate);
  target.failAfter = options.failAfter;
  MemorySource input(source, options.sourceChunk);
  FakeHost host(transcript);
  host.keys = options.keys;
  host.keyDelay = options.keyDelay;
  host.rows = options.screenRows;
  host.inputEnds = options.inputEnds;
  auto run = std::make_unique<Run>();
  run->settings.sourceName = options.sourceName;
  run->settings.targetName = "OUT.PAS";
  run->settings.kind = options.kind;
  run->settings.convertKeywords = options.convertKeywords;
  // The source and target are marked as already open, so CopySource works on the fakes directly.
  run->settings.sourceOpen = true;
  run->settings.targetOpen = true;
  run->source = &input;
  run->target = &target;
  run->host = &host;
  CopySource(*run, options.finalPageFeed);
  // The transcript strings are copied out before the fakes that write into them go out of scope.
  return Formatted{transcript.bytes, transcript.messages, run->exitCode};
}

}  // namespace qex::testing
