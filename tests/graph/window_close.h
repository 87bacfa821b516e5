// Closing a window the way a window manager's close button does (kept apart from the tests:
// the X11 headers define names that clash with GoogleTest's).
#pragma once

#include <string>

namespace graph_test {

// Sends the window the request to close (WM_DELETE_WINDOW); false when the display cannot
// be reached.
bool RequestWindowClose(const std::string& display, unsigned long window);

}  // namespace graph_test
