// Bytes from a terminal: the key decoder, the UTF-8 to code page 437 conversion, and the
// console reading keys and lines in terminal mode. The decoder must always make progress and
// give at most one key; the conversion gives one byte for each character; a line read from a
// terminal is the conversion of its bytes up to CR or LF, however they arrive.
// The first byte chooses UTF-8 or not, keys or a line, and the field length; the second the
// size of the pieces the input arrives in; the rest is what the terminal sends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/console/codepage437.h"
#include "platform/console/console.h"
#include "platform/console/fuzz_devices.h"
#include "platform/console/terminal_keys.h"

namespace {

void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

void CheckDecoder(std::string_view bytes, bool utf8) {
  while (!bytes.empty()) {
    const console::DecodedKeys waiting = console::DecodeTerminalKey(bytes, utf8, false);
    Check(!waiting.complete || (waiting.used >= 1 && waiting.used <= bytes.size()));
    const console::DecodedKeys decoded = console::DecodeTerminalKey(bytes, utf8, true);
    Check(decoded.complete && decoded.used >= 1 && decoded.used <= bytes.size());
    Check(decoded.keys.size() <= 2);
    Check(decoded.keys.size() != 2 || decoded.keys[0] == '\0');
    bytes.remove_prefix(decoded.used);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) {
    return 0;
  }
  const bool utf8 = (data[0] & 1) != 0;
  const bool line = (data[0] & 2) != 0;
  const std::size_t fieldLength = data[0] >> 2;
  const std::size_t piece = 1 + data[1] % 64;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);

  CheckDecoder(bytes, utf8);
  const std::string converted = console::Utf8ToCp437(bytes);
  Check(converted.size() <= bytes.size());

  console::FuzzInput device(bytes, "\r", piece);
  console::DroppedOutput output;
  console::Modes modes;
  modes.inputTerminal = true;
  modes.utf8 = utf8;
  console::AttachDevices(&output, &device, modes);
  if (line) {
    const std::string_view typed = bytes.substr(0, bytes.find_first_of("\r\n"));
    std::string expected;
    if (utf8) {
      expected = console::Utf8ToCp437(typed);
    } else {
      for (char c : typed) {
        expected += static_cast<unsigned char>(c) >= 0x80 ? '?' : c;
      }
    }
    Check(console::ReadLine(fieldLength) == expected.substr(0, fieldLength));
  } else {
    // Every byte sent becomes part of a key, so the keys end within the input and the tail.
    for (std::size_t i = 0; i <= bytes.size() && !device.Exhausted(); ++i) {
      const char key = console::ReadKey();
      if (key == '\0') {
        console::ReadKey();
      }
    }
    Check(device.Exhausted());
  }
  console::AttachDevices(nullptr, nullptr, console::Modes{});
  return 0;
}
