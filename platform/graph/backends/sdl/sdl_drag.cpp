#include "platform/graph/backends/sdl/sdl_drag.h"

namespace graph {
namespace {

// The PC scan codes of the cursor keys.
constexpr char ScanUp = 72;
constexpr char ScanLeft = 75;
constexpr char ScanRight = 77;
constexpr char ScanDown = 80;

// One key for every whole step from `from` toward `to`; `from` moves by the steps counted.
void CountSteps(int& from, int to, char less, char more, std::string& keys) {
  while (to - from >= DragStepPixels) {
    keys += std::string{'\0', more};
    from += DragStepPixels;
  }
  while (from - to >= DragStepPixels) {
    keys += std::string{'\0', less};
    from -= DragStepPixels;
  }
}

}  // namespace

std::string DragKeys::Keys(const SDL_Event& event) {
  std::string keys;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        held_ = true;
        x_ = event.button.x;
        y_ = event.button.y;
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        held_ = false;
      }
      break;
    case SDL_MOUSEMOTION:
      // The motion's own button state counts too: a release the window missed ends the drag.
      if (held_ && (event.motion.state & SDL_BUTTON_LMASK) != 0) {
        CountSteps(x_, event.motion.x, ScanLeft, ScanRight, keys);
        CountSteps(y_, event.motion.y, ScanUp, ScanDown, keys);  // y grows downward
      } else {
        held_ = false;
      }
      break;
    default:
      break;
  }
  return keys;
}

}  // namespace graph
