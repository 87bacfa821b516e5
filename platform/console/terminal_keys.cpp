// Terminals send an extended key as an escape sequence: CSI ("ESC [") with numeric parameters
// and a final byte, or SS3 ("ESC O") and one letter. The decoder reads one sequence at a time
// and maps its final byte (or its first number before "~") to the PC scan code.
#include "platform/console/terminal_keys.h"

#include <algorithm>

#include "platform/console/codepage437.h"

namespace console {

namespace {

constexpr char Esc = 0x1B;
// A first parameter this large or larger is no key's.
constexpr int TooLarge = 100000;

DecodedKeys Key(std::size_t used, std::string keys) {
  return {true, used, std::move(keys)};
}

DecodedKeys Extended(std::size_t used, char scanCode) {
  return Key(used, std::string{'\0', scanCode});
}

DecodedKeys Unfinished() {
  return {false, 0, {}};
}

// The scan code for the final letter of "ESC [ x" or "ESC O x"; 0 when there is none.
char ScanForLetter(char letter) {
  switch (letter) {
    case 'A':
      return scan::Up;
    case 'B':
      return scan::Down;
    case 'C':
      return scan::Right;
    case 'D':
      return scan::Left;
    case 'H':
      return scan::Home;
    case 'F':
      return scan::End;
    case 'P':
      return scan::F1;
    case 'Q':
      return scan::F1 + 1;
    case 'R':
      return scan::F1 + 2;
    case 'S':
      return scan::F1 + 3;
    case 'Z':
      return scan::ShiftTab;
    default:
      return 0;
  }
}

// The scan code for "ESC [ n ~" (VT220 style numbers); 0 when there is none.
char ScanForNumber(int number) {
  switch (number) {
    case 1:
    case 7:
      return scan::Home;
    case 2:
      return scan::Ins;
    case 3:
      return scan::Del;
    case 4:
    case 8:
      return scan::End;
    case 5:
      return scan::PgUp;
    case 6:
      return scan::PgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return static_cast<char>(scan::F1 + number - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return static_cast<char>(scan::F1 + 5 + number - 17);
    case 23:
      return scan::F11;
    case 24:
      return scan::F12;
    default:
      return 0;
  }
}

// "ESC [" and what follows; the Linux console sends F1..F5 as "ESC [ [ A".."ESC [ [ E".
DecodedKeys DecodeCsi(std::string_view bytes) {
  if (bytes.size() > 2 && bytes[2] == '[') {
    if (bytes.size() < 4) {
      return Unfinished();
    }
    char letter = bytes[3];
    if (letter >= 'A' && letter <= 'E') {
      return Extended(4, static_cast<char>(scan::F1 + letter - 'A'));
    }
    return Key(4, {});
  }
  // The first number stops growing at TooLarge (no key has a number near it), so any count
  // of digits is safe; a sequence with such a number stands for no key.
  int firstNumber = 0;
  bool inFirst = true;
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c >= '0' && c <= '9') {
      if (inFirst && firstNumber < TooLarge) {
        firstNumber = std::min(firstNumber * 10 + (c - '0'), TooLarge);
      }
    } else if (c >= 0x20 && c <= 0x3F) {
      inFirst = false;  // parameter separators and intermediate bytes
    } else if (firstNumber >= TooLarge) {
      return Key(i + 1, {});
    } else if (c == '~') {
      char code = ScanForNumber(firstNumber);
      return code != 0 ? Extended(i + 1, code) : Key(i + 1, {});
    } else {
      char code = ScanForLetter(c);
      return code != 0 ? Extended(i + 1, code) : Key(i + 1, {});
    }
  }
  return Unfinished();
}

// "ESC O" and one letter (the application cursor keys and F1..F4).
DecodedKeys DecodeSs3(std::string_view bytes) {
  if (bytes.size() < 3) {
    return Unfinished();
  }
  if (bytes[2] == 'M') {
    return Key(3, "\r");  // Enter of the keypad
  }
  char code = ScanForLetter(bytes[2]);
  return code != 0 && bytes[2] != 'Z' ? Extended(3, code) : Key(3, {});
}

DecodedKeys DecodeEscape(std::string_view bytes) {
  if (bytes.size() < 2) {
    return Unfinished();
  }
  if (bytes[1] == '[') {
    return DecodeCsi(bytes);
  }
  if (bytes[1] == 'O') {
    return DecodeSs3(bytes);
  }
  return Key(1, std::string(1, Esc));  // ESC before another key (Alt): ESC, then that key
}

DecodedKeys DecodeUtf8Key(std::string_view bytes) {
  std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(bytes[0]));
  if (length == 0) {
    return Key(1, "?");
  }
  for (std::size_t i = 1; i < length && i < bytes.size(); ++i) {
    if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) {
      return Key(i, "?");
    }
  }
  if (bytes.size() < length) {
    return Unfinished();
  }
  return Key(length, Utf8ToCp437(bytes.substr(0, length)));
}

}  // namespace

DecodedKeys DecodeTerminalKey(std::string_view bytes, bool utf8, bool noMoreBytes) {
  auto first = static_cast<unsigned char>(bytes[0]);
  DecodedKeys result;
  if (first == Esc) {
    result = DecodeEscape(bytes);
  } else if (first == 0x7F) {
    result = Key(1, "\b");  // the Backspace key of most terminals
  } else if (first < 0x80) {
    result = Key(1, std::string(1, static_cast<char>(first)));
  } else if (!utf8) {
    result = Key(1, "?");
  } else {
    result = DecodeUtf8Key(bytes);
  }
  if (!result.complete && noMoreBytes) {
    // An unfinished sequence that is not going to be completed stands for itself.
    result = first == Esc ? Key(1, std::string(1, Esc)) : Key(bytes.size(), "?");
  }
  return result;
}

}  // namespace console
