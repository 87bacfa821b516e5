// The drivers and modes the layer knows, and the screen size of each.
#pragma once

namespace graph {

// Screen size of a mode in pixels.
struct ModeSize {
  int width = 0;
  int height = 0;
};

// The driver and mode that automatic detection chooses: VGA, 640 x 480.
struct DriverMode {
  int driver = 0;
  int mode = 0;
};
DriverMode DetectedDriverMode();

// Looks up the size of a mode: GrOk, GrInvalidDriver for an unknown driver, or GrInvalidMode
// for a mode the driver does not have.
int LookUpMode(int driver, int mode, ModeSize& size);

// Vertical pixels per horizontal pixel of a round shape, for a screen of this size shown as a
// 4:3 picture (0.729 for 640 x 350, 1 for 640 x 480).
double VerticalAspect(ModeSize size);

}  // namespace graph
