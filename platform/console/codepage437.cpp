#include "platform/console/codepage437.h"

#include <array>

namespace console {

namespace {

// What each code page 437 byte shows as: its Unicode code point.
constexpr std::array<char32_t, 256> Glyphs = {
    0x0020,  // 00 NULL, shown as a blank
    0x263A,  // 01 white smiling face
    0x263B,  // 02 black smiling face
    0x2665,  // 03 black heart suit
    0x2666,  // 04 black diamond suit
    0x2663,  // 05 black club suit
    0x2660,  // 06 black spade suit
    0x2022,  // 07 bullet
    0x25D8,  // 08 inverse bullet
    0x25CB,  // 09 white circle
    0x25D9,  // 0A inverse white circle
    0x2642,  // 0B male sign
    0x2640,  // 0C female sign
    0x266A,  // 0D eighth note
    0x266B,  // 0E beamed eighth notes
    0x263C,  // 0F white sun with rays
    0x25BA,  // 10 black right-pointing pointer
    0x25C4,  // 11 black left-pointing pointer
    0x2195,  // 12 up down arrow
    0x203C,  // 13 double exclamation mark
    0x00B6,  // 14 pilcrow sign
    0x00A7,  // 15 section sign
    0x25AC,  // 16 black rectangle
    0x21A8,  // 17 up down arrow with base
    0x2191,  // 18 upwards arrow
    0x2193,  // 19 downwards arrow
    0x2192,  // 1A rightwards arrow
    0x2190,  // 1B leftwards arrow
    0x221F,  // 1C right angle
    0x2194,  // 1D left right arrow
    0x25B2,  // 1E black up-pointing triangle
    0x25BC,  // 1F black down-pointing triangle
    0x0020,  // 20 ' '
    0x0021,  // 21 '!'
    0x0022,  // 22 '"'
    0x0023,  // 23 '#'
    0x0024,  // 24 '$'
    0x0025,  // 25 '%'
    0x0026,  // 26 '&'
    0x0027,  // 27 '\''
    0x0028,  // 28 '('
    0x0029,  // 29 ')'
    0x002A,  // 2A '*'
    0x002B,  // 2B '+'
    0x002C,  // 2C ','
    0x002D,  // 2D '-'
    0x002E,  // 2E '.'
    0x002F,  // 2F '/'
    0x0030,  // 30 '0'
    0x0031,  // 31 '1'
    0x0032,  // 32 '2'
    0x0033,  // 33 '3'
    0x0034,  // 34 '4'
    0x0035,  // 35 '5'
    0x0036,  // 36 '6'
    0x0037,  // 37 '7'
    0x0038,  // 38 '8'
    0x0039,  // 39 '9'
    0x003A,  // 3A ':'
    0x003B,  // 3B ';'
    0x003C,  // 3C '<'
    0x003D,  // 3D '='
    0x003E,  // 3E '>'
    0x003F,  // 3F '?'
    0x0040,  // 40 '@'
    0x0041,  // 41 'A'
    0x0042,  // 42 'B'
    0x0043,  // 43 'C'
    0x0044,  // 44 'D'
    0x0045,  // 45 'E'
    0x0046,  // 46 'F'
    0x0047,  // 47 'G'
    0x0048,  // 48 'H'
    0x0049,  // 49 'I'
    0x004A,  // 4A 'J'
    0x004B,  // 4B 'K'
    0x004C,  // 4C 'L'
    0x004D,  // 4D 'M'
    0x004E,  // 4E 'N'
    0x004F,  // 4F 'O'
    0x0050,  // 50 'P'
    0x0051,  // 51 'Q'
    0x0052,  // 52 'R'
    0x0053,  // 53 'S'
    0x0054,  // 54 'T'
    0x0055,  // 55 'U'
    0x0056,  // 56 'V'
    0x0057,  // 57 'W'
    0x0058,  // 58 'X'
    0x0059,  // 59 'Y'
    0x005A,  // 5A 'Z'
    0x005B,  // 5B '['
    0x005C,  // 5C '\\'
    0x005D,  // 5D ']'
    0x005E,  // 5E '^'
    0x005F,  // 5F '_'
    0x0060,  // 60 '`'
    0x0061,  // 61 'a'
    0x0062,  // 62 'b'
    0x0063,  // 63 'c'
    0x0064,  // 64 'd'
    0x0065,  // 65 'e'
    0x0066,  // 66 'f'
    0x0067,  // 67 'g'
    0x0068,  // 68 'h'
    0x0069,  // 69 'i'
    0x006A,  // 6A 'j'
    0x006B,  // 6B 'k'
    0x006C,  // 6C 'l'
    0x006D,  // 6D 'm'
    0x006E,  // 6E 'n'
    0x006F,  // 6F 'o'
    0x0070,  // 70 'p'
    0x0071,  // 71 'q'
    0x0072,  // 72 'r'
    0x0073,  // 73 's'
    0x0074,  // 74 't'
    0x0075,  // 75 'u'
    0x0076,  // 76 'v'
    0x0077,  // 77 'w'
    0x0078,  // 78 'x'
    0x0079,  // 79 'y'
    0x007A,  // 7A 'z'
    0x007B,  // 7B '{'
    0x007C,  // 7C '|'
    0x007D,  // 7D '}'
    0x007E,  // 7E '~'
    0x2302,  // 7F house
    0x00C7,  // 80 latin capital letter c with cedilla
    0x00FC,  // 81 latin small letter u with diaeresis
    0x00E9,  // 82 latin small letter e with acute
    0x00E2,  // 83 latin small letter a with circumflex
    0x00E4,  // 84 latin small letter a with diaeresis
    0x00E0,  // 85 latin small letter a with grave
    0x00E5,  // 86 latin small letter a with ring above
    0x00E7,  // 87 latin small letter c with cedilla
    0x00EA,  // 88 latin small letter e with circumflex
    0x00EB,  // 89 latin small letter e with diaeresis
    0x00E8,  // 8A latin small letter e with grave
    0x00EF,  // 8B latin small letter i with diaeresis
    0x00EE,  // 8C latin small letter i with circumflex
    0x00EC,  // 8D latin small letter i with grave
    0x00C4,  // 8E latin capital letter a with diaeresis
    0x00C5,  // 8F latin capital letter a with ring above
    0x00C9,  // 90 latin capital letter e with acute
    0x00E6,  // 91 latin small letter ae
    0x00C6,  // 92 latin capital letter ae
    0x00F4,  // 93 latin small letter o with circumflex
    0x00F6,  // 94 latin small letter o with diaeresis
    0x00F2,  // 95 latin small letter o with grave
    0x00FB,  // 96 latin small letter u with circumflex
    0x00F9,  // 97 latin small letter u with grave
    0x00FF,  // 98 latin small letter y with diaeresis
    0x00D6,  // 99 latin capital letter o with diaeresis
    0x00DC,  // 9A latin capital letter u with diaeresis
    0x00A2,  // 9B cent sign
    0x00A3,  // 9C pound sign
    0x00A5,  // 9D yen sign
    0x20A7,  // 9E peseta sign
    0x0192,  // 9F latin small letter f with hook
    0x00E1,  // A0 latin small letter a with acute
    0x00ED,  // A1 latin small letter i with acute
    0x00F3,  // A2 latin small letter o with acute
    0x00FA,  // A3 latin small letter u with acute
    0x00F1,  // A4 latin small letter n with tilde
    0x00D1,  // A5 latin capital letter n with tilde
    0x00AA,  // A6 feminine ordinal indicator
    0x00BA,  // A7 masculine ordinal indicator
    0x00BF,  // A8 inverted question mark
    0x2310,  // A9 reversed not sign
    0x00AC,  // AA not sign
    0x00BD,  // AB vulgar fraction one half
    0x00BC,  // AC vulgar fraction one quarter
    0x00A1,  // AD inverted exclamation mark
    0x00AB,  // AE left-pointing double angle quotation mark
    0x00BB,  // AF right-pointing double angle quotation mark
    0x2591,  // B0 light shade
    0x2592,  // B1 medium shade
    0x2593,  // B2 dark shade
    0x2502,  // B3 box drawings light vertical
    0x2524,  // B4 box drawings light vertical and left
    0x2561,  // B5 box drawings vertical single and left double
    0x2562,  // B6 box drawings vertical double and left single
    0x2556,  // B7 box drawings down double and left single
    0x2555,  // B8 box drawings down single and left double
    0x2563,  // B9 box drawings double vertical and left
    0x2551,  // BA box drawings double vertical
    0x2557,  // BB box drawings double down and left
    0x255D,  // BC box drawings double up and left
    0x255C,  // BD box drawings up double and left single
    0x255B,  // BE box drawings up single and left double
    0x2510,  // BF box drawings light down and left
    0x2514,  // C0 box drawings light up and right
    0x2534,  // C1 box drawings light up and horizontal
    0x252C,  // C2 box drawings light down and horizontal
    0x251C,  // C3 box drawings light vertical and right
    0x2500,  // C4 box drawings light horizontal
    0x253C,  // C5 box drawings light vertical and horizontal
    0x255E,  // C6 box drawings vertical single and right double
    0x255F,  // C7 box drawings vertical double and right single
    0x255A,  // C8 box drawings double up and right
    0x2554,  // C9 box drawings double down and right
    0x2569,  // CA box drawings double up and horizontal
    0x2566,  // CB box drawings double down and horizontal
    0x2560,  // CC box drawings double vertical and right
    0x2550,  // CD box drawings double horizontal
    0x256C,  // CE box drawings double vertical and horizontal
    0x2567,  // CF box drawings up single and horizontal double
    0x2568,  // D0 box drawings up double and horizontal single
    0x2564,  // D1 box drawings down single and horizontal double
    0x2565,  // D2 box drawings down double and horizontal single
    0x2559,  // D3 box drawings up double and right single
    0x2558,  // D4 box drawings up single and right double
    0x2552,  // D5 box drawings down single and right double
    0x2553,  // D6 box drawings down double and right single
    0x256B,  // D7 box drawings vertical double and horizontal single
    0x256A,  // D8 box drawings vertical single and horizontal double
    0x2518,  // D9 box drawings light up and left
    0x250C,  // DA box drawings light down and right
    0x2588,  // DB full block
    0x2584,  // DC lower half block
    0x258C,  // DD left half block
    0x2590,  // DE right half block
    0x2580,  // DF upper half block
    0x03B1,  // E0 greek small letter alpha
    0x00DF,  // E1 latin small letter sharp s
    0x0393,  // E2 greek capital letter gamma
    0x03C0,  // E3 greek small letter pi
    0x03A3,  // E4 greek capital letter sigma
    0x03C3,  // E5 greek small letter sigma
    0x00B5,  // E6 micro sign
    0x03C4,  // E7 greek small letter tau
    0x03A6,  // E8 greek capital letter phi
    0x0398,  // E9 greek capital letter theta
    0x03A9,  // EA greek capital letter omega
    0x03B4,  // EB greek small letter delta
    0x221E,  // EC infinity
    0x03C6,  // ED greek small letter phi
    0x03B5,  // EE greek small letter epsilon
    0x2229,  // EF intersection
    0x2261,  // F0 identical to
    0x00B1,  // F1 plus-minus sign
    0x2265,  // F2 greater-than or equal to
    0x2264,  // F3 less-than or equal to
    0x2320,  // F4 top half integral
    0x2321,  // F5 bottom half integral
    0x00F7,  // F6 division sign
    0x2248,  // F7 almost equal to
    0x00B0,  // F8 degree sign
    0x2219,  // F9 bullet operator
    0x00B7,  // FA middle dot
    0x221A,  // FB square root
    0x207F,  // FC superscript latin small letter n
    0x00B2,  // FD superscript two
    0x25A0,  // FE black square
    0x00A0,  // FF no-break space
};

// Other spellings of characters the code page holds once (German sharp s doubles as beta).
struct Alias {
  char32_t codePoint;
  unsigned char byte;
};
constexpr std::array<Alias, 4> Aliases = {{
    {0x03B2, 0xE1},  // greek small letter beta, drawn as the sharp s
    {0x03BC, 0xE6},  // greek small letter mu, drawn as the micro sign
    {0x2126, 0xEA},  // ohm sign, drawn as capital omega
    {0x2211, 0xE4},  // n-ary summation, drawn as capital sigma
}};

// Decodes one UTF-8 character at the start of text; used = bytes taken (at least 1).
char32_t DecodeUtf8(std::string_view text, std::size_t& used) {
  auto lead = static_cast<unsigned char>(text[0]);
  used = 1;
  int length = static_cast<int>(Utf8SequenceLength(lead));
  if (length <= 1 || text.size() < static_cast<std::size_t>(length)) {
    return length == 1 ? lead : 0xFFFD;
  }
  char32_t codePoint = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) {
      return 0xFFFD;
    }
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  used = static_cast<std::size_t>(length);
  return codePoint;
}

}  // namespace

std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) {
    return 1;
  }
  if (lead >= 0xC2 && lead < 0xE0) {
    return 2;
  }
  if (lead >= 0xE0 && lead < 0xF0) {
    return 3;
  }
  return lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
}

char32_t Cp437ToUnicode(unsigned char byte) {
  return Glyphs[byte];
}

char UnicodeToCp437(char32_t codePoint) {
  if (codePoint < 0x80) {
    return static_cast<char>(codePoint);
  }
  for (int byte = 0x80; byte < 0x100; ++byte) {
    if (Glyphs[byte] == codePoint) {
      return static_cast<char>(byte);
    }
  }
  for (const Alias& alias : Aliases) {
    if (alias.codePoint == codePoint) {
      return static_cast<char>(alias.byte);
    }
  }
  return '?';
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string result;
  while (!utf8.empty()) {
    std::size_t used = 1;
    result += UnicodeToCp437(DecodeUtf8(utf8, used));
    utf8.remove_prefix(used);
  }
  return result;
}

}  // namespace console
