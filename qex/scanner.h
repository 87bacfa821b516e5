// The scanner: reads the source one character ahead, recognises words, comments and string
// literals, and hands every character to the page writer.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "qex/run_state.h"

namespace qex {

// The warning when the source ends inside a token.
constexpr std::string_view UnexpectedEndMessage = "QEX - WARNUNG: unerwartetes Datei-Ende";

// Copies the whole source to the target, polling the keyboard between tokens. Returns with
// the run ended (end of source inside a token, ESC at the screen pause, output failure) or
// with the source copied or stopped by ESC.
void ScanLoop(Run& run);

// True for a byte that starts a word.
constexpr bool IsLetter(std::uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The bytes that continue a word.
constexpr std::array<bool, 256> IdentifierChars = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[c] = IsLetter(static_cast<std::uint8_t>(c)) || (c >= '0' && c <= '9') || c == '_';
  }
  return table;
}();

// True for a byte that continues a word.
constexpr bool IsIdentifierChar(std::uint8_t c) {
  return IdentifierChars[c];
}

}  // namespace qex
