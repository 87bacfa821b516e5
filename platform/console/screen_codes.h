// What a terminal is sent for the console's colours, clearing and code page 437 text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// Clears the screen (in the current background) and puts the cursor home.
constexpr std::string_view ClearScreenCode = "\x1b[H\x1b[2J";

// Clears from the cursor to the end of the line.
constexpr std::string_view ClearToEndOfLineCode = "\x1b[K";

// The SGR sequence that shows an attribute byte (foreground in the low four bits, background
// in bits 4..6, blinking in bit 7). Light grey on black, the console's starting attribute 07,
// is the terminal's own default colours, so a program that never sets a colour looks native;
// white (15) is the default foreground in bold, every other colour the terminal's own 16.
std::string SgrFor(std::uint8_t attribute);

// Appends code page 437 text as the terminal shows it: bell, backspace, line feed and
// carriage return stay controls, every other byte becomes its glyph in UTF-8 (utf8 false:
// ASCII as is, everything else '?').
void AppendForTerminal(std::string& out, std::string_view text, bool utf8);

}  // namespace console
