// Upper-casing as all programs do it: only a..z change, every other byte stays.
#pragma once

#include <string>
#include <string_view>

namespace dos {

// The byte with a..z turned into A..Z.
constexpr char UpCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text with a..z turned into A..Z.
inline std::string UpCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    c = UpCase(c);
  }
  return result;
}

}  // namespace dos
