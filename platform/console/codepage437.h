// Code page 437, the character set of every text the programs handle, and Unicode.
#pragma once

#include <string>
#include <string_view>

namespace console {

// The Unicode code point a code page 437 byte shows as on screen. Bytes below 20 hex are the
// glyphs the screen showed for them (0 shows as a blank, 01 as a smiling face ...).
char32_t Cp437ToUnicode(unsigned char byte);

// The code page 437 byte for a code point typed by the user, or '?' when the code page lacks
// it. ASCII stays ASCII (control characters included); the glyphs of bytes below 20 hex are
// never produced, so a typed symbol never arrives as a control byte.
char UnicodeToCp437(char32_t codePoint);

// Appends the UTF-8 encoding of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);

// The length of the UTF-8 sequence a lead byte starts (1 for ASCII), 0 when it starts none.
std::size_t Utf8SequenceLength(unsigned char lead);

// Converts UTF-8 typed text to code page 437; malformed bytes and missing characters give '?'.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace console
