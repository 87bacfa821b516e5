// The graphics screen as the layer's backends and the tests see it (not for programs): the
// framebuffer behind PutPixel and the countdown to the next PixelTick.
#pragma once

#include <cstdint>

#include "platform/graph/graph.h"

namespace graph {

// A framebuffer: one byte a pixel (a colour number 0..15), width bytes a row, owned by the
// graphics layer and valid while graphics is initialised (pixels is nullptr otherwise).
struct FrameBuffer {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

// The one way to the storage of Screen.
class ScreenAccess {
 public:
  // The framebuffer as it stands.
  static FrameBuffer Frame() { return {Screen::pixels, Screen::width, Screen::height}; }
  // Puts another framebuffer behind PutPixel (the graphics layer, when the mode changes).
  static void SetFrame(FrameBuffer frame) {
    Screen::pixels = frame.pixels;
    Screen::width = frame.width;
    Screen::height = frame.height;
  }
  // Pixels left until the next PixelTick.
  static int& Budget() { return Screen::budget; }
};

// The framebuffer as it stands: what a display shows and what a test reads back.
inline FrameBuffer Frame() {
  return ScreenAccess::Frame();
}

}  // namespace graph
