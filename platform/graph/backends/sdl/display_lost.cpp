#include "platform/graph/backends/sdl/display_lost.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/console/write_all.h"
#include "platform/exit/way_out.h"

namespace graph {
namespace {

void (*forget)() = nullptr;

// Xlib calls this once the connection is gone; it must not return (Xlib would exit at once).
// A second loss, reached from the way out itself, ends without more ado.
int OnConnectionLost(::Display* display) {
  static bool ending = false;
  if (ending) {
    _exit(1);
  }
  ending = true;
  if (forget != nullptr) {
    forget();
  }
  const char* name = display != nullptr ? XDisplayString(display) : nullptr;
  std::string message = "\n";
  message.append(program_invocation_short_name)
      .append(": lost the connection to the display ")
      .append(name != nullptr ? name : "")
      .append("\n");
  dos::WriteAll(STDERR_FILENO, message.data(), message.size());
  wayout::Exit(1);
}

}  // namespace

void EndProgramWhenDisplayIsLost(void (*forgetWindow)()) {
  forget = forgetWindow;
  XSetIOErrorHandler(OnConnectionLost);
}

}  // namespace graph
