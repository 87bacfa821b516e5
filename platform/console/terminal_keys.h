// Turning the bytes a terminal sends for keys into the keys of the PC keyboard.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// PC scan codes of the extended keys, delivered after a 0.
namespace scan {
constexpr char F1 = 0x3B;  // F1..F10 follow as 3B..44
constexpr char Home = 0x47;
constexpr char Up = 0x48;
constexpr char PgUp = 0x49;
constexpr char Left = 0x4B;
constexpr char Right = 0x4D;
constexpr char End = 0x4F;
constexpr char Down = 0x50;
constexpr char PgDn = 0x51;
constexpr char Ins = 0x52;
constexpr char Del = 0x53;
constexpr char F11 = static_cast<char>(0x85);
constexpr char F12 = static_cast<char>(0x86);
constexpr char ShiftTab = 0x0F;
}  // namespace scan

// The keys found at the start of the bytes typed.
struct DecodedKeys {
  bool complete = false;  // false: the bytes may be the start of a longer sequence, wait for more
  std::size_t used = 0;   // bytes taken from the start
  std::string keys;       // one key, 0 and a scan code, or nothing (a sequence without a key)
};

// Decodes the first key of bytes (not empty) typed on a terminal: escape sequences of the
// extended keys become 0 and the scan code, UTF-8 becomes code page 437 ('?' where it lacks
// the character; utf8 false: every byte above 7F is '?'), DEL (Backspace) becomes 8.
// noMoreBytes: nothing else is coming soon, so an unfinished sequence stands for itself (a
// lone ESC is the key 27).
DecodedKeys DecodeTerminalKey(std::string_view bytes, bool utf8, bool noMoreBytes);

}  // namespace console
