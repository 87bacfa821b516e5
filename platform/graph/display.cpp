#include "platform/graph/display.h"

#include <cstdlib>

namespace graph {

// How the backend is chosen, once per InitGraph:
//  1. BGI_SNAPSHOT=prefix (non-empty): headless PNG snapshots, even where a display exists,
//     so scripts and tests get the same pictures everywhere;
//  2. a display server named by DISPLAY or WAYLAND_DISPLAY that SDL can open: a window;
//  3. standard output a terminal: the picture in the terminal itself (libchafa);
//  4. none of these: no display, and InitGraph reports GrNotDetected.
std::unique_ptr<Display> OpenDisplay() {
  const char* prefix = std::getenv("BGI_SNAPSHOT");
  if (prefix != nullptr && *prefix != '\0') {
    return OpenSnapshotDisplay(prefix);
  }
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0')) {
    if (auto window = OpenWindowDisplay()) {
      return window;
    }
  }
  return OpenTerminalDisplay();
}

}  // namespace graph
