#include "platform/console/screen_codes.h"

#include <array>

#include "platform/console/codepage437.h"

namespace console {

namespace {

// ANSI colour numbers of the first eight palette colours (the PC counts blue first, ANSI red).
constexpr std::array<int, 8> AnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

// The UTF-8 form of every code page 437 byte, made once.
struct GlyphTable {
  std::array<std::string, 256> utf8;
  GlyphTable() {
    for (int byte = 0; byte < 256; ++byte) {
      AppendUtf8(utf8[static_cast<std::size_t>(byte)],
                 Cp437ToUnicode(static_cast<unsigned char>(byte)));
    }
  }
};

bool IsControl(unsigned char byte) {
  return byte == 0x07 || byte == 0x08 || byte == 0x0A || byte == 0x0D;
}

}  // namespace

std::string SgrFor(std::uint8_t attribute) {
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  std::string sgr = "\x1b[0";
  if (foreground == 15) {
    sgr += ";1";  // white: the theme's own text colour, in bold, readable on light and dark
  } else if (foreground != 7) {
    int base = foreground >= 8 ? 90 : 30;
    sgr += ';';
    sgr += std::to_string(base + AnsiColour[static_cast<std::size_t>(foreground & 7)]);
  }
  if (background != 0) {
    sgr += ';';
    sgr += std::to_string(40 + AnsiColour[static_cast<std::size_t>(background)]);
  }
  if ((attribute & 0x80) != 0) {
    sgr += ";5";
  }
  return sgr + "m";
}

void AppendForTerminal(std::string& out, std::string_view text, bool utf8) {
  static const GlyphTable& glyphs = *new GlyphTable();
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (IsControl(byte) || (byte >= 0x20 && byte < 0x7F)) {
      out += c;
    } else if (utf8) {
      out += glyphs.utf8[byte];
    } else {
      out += byte == 0 ? ' ' : '?';
    }
  }
}

}  // namespace console
