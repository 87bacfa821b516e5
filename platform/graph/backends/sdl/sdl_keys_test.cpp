/*
 * Checks that window keys reach the program as the console's bytes. Special keys become one
 * control byte, or 0 and a scan code. Letters, space and Shift give nothing, since they arrive as
 * text or not at all. Typed UTF-8 becomes code page 437, with '?' for characters the code page
 * lacks.
 */
#include "platform/graph/backends/sdl/sdl_keys.h"

#include <gtest/gtest.h>

namespace graph {
namespace {

TEST(WindowKeys, SpecialKeysBecomeTheConsolesBytes) {
  struct KeyCase {
    SDL_Keycode key;
    Uint16 modifiers;
    std::string bytes;
  };
  // F12 has scan code 134, which is 0x86, so its bytes are "\0\x86". These literals pass the
  // length 2 because a std::string built from a char pointer stops at the first NUL.
  const KeyCase cases[] = {
      {SDLK_RETURN, 0, "\r"},
      {SDLK_KP_ENTER, 0, "\r"},
      {SDLK_ESCAPE, 0, "\x1B"},
      {SDLK_BACKSPACE, 0, "\b"},
      {SDLK_LEFT, 0, std::string("\0K", 2)},
      {SDLK_UP, 0, std::string("\0H", 2)},
      {SDLK_PAGEDOWN, 0, std::string("\0Q", 2)},
      {SDLK_DELETE, 0, std::string("\0S", 2)},
      {SDLK_F1, 0, std::string("\0;", 2)},
      {SDLK_F12, 0, std::string("\0\x86", 2)},
      {SDLK_c, KMOD_LCTRL, "\x03"},
      {SDLK_a, 0, ""},  // comes as text
      {SDLK_SPACE, 0, ""},
      {SDLK_LSHIFT, 0, ""},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(KeyDownBytes(c.key, c.modifiers), c.bytes) << SDL_GetKeyName(c.key);
  }
}

TEST(WindowKeys, TypedTextBecomesCodePage437) {
  EXPECT_EQ(TextInputBytes("jN 5"), "jN 5");
  EXPECT_EQ(TextInputBytes("\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F"), "\x84\x94\x81\xE1");  // äöüß
  EXPECT_EQ(TextInputBytes("\xC3\xB1\xC3\xA7\xC2\xBD"),
            "\xA4\x87\xAB");  // ñç½: all of the code page
  EXPECT_EQ(TextInputBytes("\xE2\x82\xAC"
                           "a"),
            "?a");  // the euro sign has no place in it: '?', as in the terminal
}

}  // namespace
}  // namespace graph
