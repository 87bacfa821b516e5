#include "platform/graph/backends/sdl/sdl_drag.h"

#include <gtest/gtest.h>

#include <string>

namespace graph {
namespace {

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event Motion(int x, int y, Uint32 buttons = SDL_BUTTON_LMASK) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.state = buttons;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event Wheel(int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = y;
  return event;
}

std::string Keys(char scan, int count) {
  std::string keys;
  for (int i = 0; i < count; ++i) {
    keys += std::string{'\0', scan};
  }
  return keys;
}

const std::string Left = Keys('K', 1);
const std::string Right = Keys('M', 1);
const std::string Up = Keys('H', 1);
const std::string Down = Keys('P', 1);

TEST(WindowDrag, EveryStepOfALeftButtonDragIsOneCursorKey) {
  DragKeys drag;
  EXPECT_EQ(drag.Keys(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100)), "");
  EXPECT_EQ(drag.Keys(Motion(100 + DragStepPixels - 1, 100)), "");  // not a whole step yet
  EXPECT_EQ(drag.Keys(Motion(100 + DragStepPixels, 100)), Right);
  // The rest of a step is kept: 2.5 steps more give two keys, half a step more a third.
  EXPECT_EQ(drag.Keys(Motion(100 + DragStepPixels * 7 / 2, 100)), Right + Right);
  EXPECT_EQ(drag.Keys(Motion(100 + DragStepPixels * 4, 100)), Right);
  EXPECT_EQ(drag.Keys(Motion(100 + DragStepPixels * 2, 100)), Left + Left);
  // Up the window is Up; a slanted drag gives both directions.
  EXPECT_EQ(drag.Keys(Motion(100 + DragStepPixels * 2, 100 - DragStepPixels)), Up);
  EXPECT_EQ(drag.Keys(Motion(100 + DragStepPixels, 100 + DragStepPixels)), Left + Down + Down);
  EXPECT_EQ(drag.Keys(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0)), "");
  EXPECT_EQ(drag.Keys(Motion(500, 500, 0)), "");  // moving without the button
}

TEST(WindowDrag, OtherButtonsTheWheelAndPlainMotionGiveNoKeys) {
  DragKeys drag;
  EXPECT_EQ(drag.Keys(Motion(300, 300)), "");  // the button went down outside the window
  EXPECT_EQ(drag.Keys(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0)), "");
  EXPECT_EQ(drag.Keys(Motion(300, 300, SDL_BUTTON_RMASK)), "");
  EXPECT_EQ(drag.Keys(Wheel(3)), "");
  // A release the window missed: the motion without the button ends the drag.
  EXPECT_EQ(drag.Keys(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0)), "");
  EXPECT_EQ(drag.Keys(Motion(0, 200, 0)), "");
  EXPECT_EQ(drag.Keys(Motion(200, 200)), "");
}

}  // namespace
}  // namespace graph
