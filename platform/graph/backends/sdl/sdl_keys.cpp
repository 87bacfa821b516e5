/*
 * Turns keys pressed in the window and text typed into it into the bytes the console gives for the
 * same keys. KeyDownBytes first looks the key up in the table of extended keys, then checks the
 * four control keys, then Ctrl with a letter. Anything else is empty, because SDL delivers it
 * separately as text through TextInputBytes.
 */
#include "platform/graph/backends/sdl/sdl_keys.h"

#include <array>
#include <utility>

#include "platform/console/codepage437.h"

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
  // The letter keycodes run from 'a' to 'z' in order, so Ctrl-C gives 'c' - 'a' + 1 = 3.
  if ((modifiers & KMOD_CTRL) != 0 && key >= SDLK_a && key <= SDLK_z) {
    return std::string(1, static_cast<char>(key - SDLK_a + 1));
  }
  return {};
}

std::string TextInputBytes(const char* utf8) {
  return console::Utf8ToCp437(utf8);  // as typed into the terminal
}

}  // namespace graph
