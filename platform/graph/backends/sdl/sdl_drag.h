// A drag with the left mouse button in the window, turned into cursor keys.
#pragma once

#include <SDL.h>

#include <string>

namespace graph {

// Window pixels the pointer moves, with the left button held, for one cursor key.
constexpr int DragStepPixels = 20;

// Follows the left button and the pointer. A drag gives one cursor key (0 and the scan code of
// Left, Right, Up or Down, as the keyboard gives them) for every DragStepPixels the pointer
// moves that way; the remainder is kept for the next motion. Other buttons and the wheel give
// nothing.
class DragKeys {
 public:
  // The keys a mouse event gives (none for every other event).
  std::string Keys(const SDL_Event& event);

 private:
  bool held_ = false;  // the left button is down
  int x_ = 0;          // where the pointer was when the last key was counted
  int y_ = 0;
};

}  // namespace graph
