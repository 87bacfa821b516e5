#include "platform/graph/backends/sdl/sdl_keys.h"

#include <array>
#include <utility>

namespace graph {
namespace {

// The PC scan codes of the keys that reach a program as 0 and a second code.
constexpr std::array<std::pair<SDL_Keycode, char>, 22> ExtendedKeys{{
    {SDLK_F1, 59},
    {SDLK_F2, 60},
    {SDLK_F3, 61},
    {SDLK_F4, 62},
    {SDLK_F5, 63},
    {SDLK_F6, 64},
    {SDLK_F7, 65},
    {SDLK_F8, 66},
    {SDLK_F9, 67},
    {SDLK_F10, 68},
    {SDLK_F11, static_cast<char>(133)},
    {SDLK_F12, static_cast<char>(134)},
    {SDLK_HOME, 71},
    {SDLK_UP, 72},
    {SDLK_PAGEUP, 73},
    {SDLK_LEFT, 75},
    {SDLK_RIGHT, 77},
    {SDLK_END, 79},
    {SDLK_DOWN, 80},
    {SDLK_PAGEDOWN, 81},
    {SDLK_INSERT, 82},
    {SDLK_DELETE, 83},
}};

// Code page 437 for the characters above 127 a German keyboard types.
constexpr std::array<std::pair<char32_t, unsigned char>, 12> Cp437Letters{{
    {U'\u00E4', 0x84},
    {U'\u00F6', 0x94},
    {U'\u00FC', 0x81},
    {U'\u00C4', 0x8E},
    {U'\u00D6', 0x99},
    {U'\u00DC', 0x9A},
    {U'\u00DF', 0xE1},
    {U'\u00A7', 0x15},
    {U'\u00B0', 0xF8},
    {U'\u00B2', 0xFD},
    {U'\u00B5', 0xE6},
    {U'\u00E9', 0x82},
}};

}  // namespace

std::string KeyDownBytes(SDL_Keycode key, Uint16 modifiers) {
  for (auto [code, scan] : ExtendedKeys) {
    if (code == key) {
      return std::string{'\0', scan};
    }
  }
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "\r";
    case SDLK_ESCAPE:
      return "\x1B";
    case SDLK_BACKSPACE:
      return "\b";
    case SDLK_TAB:
      return "\t";
    default:
      break;
  }
  if ((modifiers & KMOD_CTRL) != 0 && key >= SDLK_a && key <= SDLK_z) {
    return std::string(1, static_cast<char>(key - SDLK_a + 1));
  }
  return {};
}

std::string TextInputBytes(const char* utf8) {
  std::string bytes;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p != 0) {
    char32_t code = *p;
    int length = 1;
    if (code >= 0xF0) {
      code &= 0x07;
      length = 4;
    } else if (code >= 0xE0) {
      code &= 0x0F;
      length = 3;
    } else if (code >= 0xC0) {
      code &= 0x1F;
      length = 2;
    }
    int i = 1;
    for (; i < length && (p[i] & 0xC0) == 0x80; ++i) {
      code = (code << 6) | (p[i] & 0x3F);
    }
    p += i;
    if (code < 0x80) {
      bytes.push_back(static_cast<char>(code));
      continue;
    }
    for (auto [letter, cp437] : Cp437Letters) {
      if (letter == code) {
        bytes.push_back(static_cast<char>(cp437));
      }
    }
  }
  return bytes;
}

}  // namespace graph
