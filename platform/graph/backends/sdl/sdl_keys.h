// Keys from the window, turned into the console's keys.
#pragma once

#include <SDL.h>

#include <string>

namespace graph {

// The console bytes of a key pressed in the window, for the keys that deliver no text:
// Enter 13, Esc 27, Backspace 8, Tab 9, Ctrl with a letter 1..26, and the cursor, editing
// and function keys as 0 and the PC scan code. Empty for keys that come as text (or none).
std::string KeyDownBytes(SDL_Keycode key, Uint16 modifiers);

// The code page 437 bytes of text typed into the window (UTF-8), as the console takes text
// typed into the terminal: a character the code page lacks becomes '?'.
std::string TextInputBytes(const char* utf8);

}  // namespace graph
